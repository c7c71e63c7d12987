// Fuzz entry for the web-service answer reader: the answer text, the rowset reader and the
// stand-in service's statement matcher must take any input without crashing.
#include "platform/messages.h"
#include "webservice/recordset.h"
#include "webservice/rowsetxml.h"
#include "proceedserver/statementshapes.h"
#include "webservice/xmltranslations.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static brivola::RecordingMessageSink sink;
    brivola::Messages::setSink(&sink);
    sink.messages.clear();

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString answer;
    if (brivola::LoadResponseText(text, answer) == brivola::LoadResult::NotXml && sink.messages.isEmpty())
        __builtin_trap(); // an unreadable answer must be reported
    brivola::Recordset rs;
    QString error;
    brivola::XML2Vnt(answer, brivola::VntRecordset, rs, &error);
    if (brivola::XML2Vnt(text, brivola::VntRecordset, rs, &error)) {
        // Whatever opened must be readable by name and position.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (int c = 0; c < rs.columnCount(); ++c)
                (void)rs.field(rs.columns().at(c).name);
        // And written back, it reads the same.
        if (rs.isOpen()) {
            const auto again = brivola::RowsetXml::read(brivola::RowsetXml::write(rs));
            if (!again || again->rows().size() != rs.rows().size())
                __builtin_trap();
        }
    } else if (!error.startsWith(QLatin1String("An error occurred in XML2Vnt: \r\n"))) {
        __builtin_trap();
    }
    (void)brivola::server::matchStatement(text);
    return 0;
}
