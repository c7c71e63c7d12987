#pragma once
// What the main window needs of the pile review window: a click on a pile opens the review of
// that pile of the chosen list. The review window implements it and registers as "pile".

#include <QString>

namespace brivola {

class PileReviewStarter {
public:
    virtual ~PileReviewStarter() = default;
    // Shows the review on the rows of `list` whose Category is `pile` (0 to 4).
    virtual void StartTest(const QString &list, int pile) = 0;
};

} // namespace brivola
