/*
 * Holds two process-wide tags, each built on its first call.
 */
#include "sound/pendingtags.h"

namespace brivola {

ID3tag &PendingTag()
{
    static ID3tag tag;
    return tag;
}

ID3tag &FileTag()
{
    static ID3tag tag;
    return tag;
}

} // namespace brivola
