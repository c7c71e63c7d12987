// One keystroke in the pinyin input box: the lookup and the candidate label.

#include "input/pinyininput.h"
#include "input/pinyintrans.h"

#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
// Stands in for the input window with plain strings, so that a keystroke is timed without any
// widgets. The caret is reported at the end of the input, as when typing onward; focus, hiding and
// removal notices do nothing.
class Host : public PinyinInputHost {
public:
    QString input, label, chinese;
    QString inputText() const override { return input; }
    void setInputText(const QString &t) override { input = t; }
    int caretPosition() const override { return static_cast<int>(input.size()); }
    void focusInput() override {}
    void setCandidateLabel(const QString &t) override { label = t; }
    QString chineseText() const override { return chinese; }
    void setChineseText(const QString &t) override { chinese = t; }
    void appendChinese(const QString &t, const QString &) override { chinese += t; }
    void removedLastChinese(bool) override {}
    void hideWindow() override {}
};
} // namespace

static void Keystroke(benchmark::State &state, CharacterSet set, const char *typed)
{
    loadCharacterSet(set);
    Host host;
    PinyinInput method(host);
    const QString text = QString::fromLatin1(typed);
    for (auto _ : state) {
        // Set afresh every round, because the method can change the input through setInputText.
        host.input = text;
        // The key is the last letter in upper case, so "zhuang" sends G, the keystroke that
        // completes it. The typed text must not be empty.
        method.PinyinInputKeyDown(text.back().toUpper().unicode(), 0);
        method.PinyinInputChange();
        benchmark::DoNotOptimize(host.label);
    }
    // The character set outlives this call, so the simplified one is put back for whatever runs
    // next.
    loadCharacterSet(CharacterSet::Simplified);
}
BENCHMARK_CAPTURE(Keystroke, simplified_n, CharacterSet::Simplified, "n");
BENCHMARK_CAPTURE(Keystroke, simplified_zhuang, CharacterSet::Simplified, "zhuang");
BENCHMARK_CAPTURE(Keystroke, traditional_z, CharacterSet::Traditional, "z");

static void ToneMarks(benchmark::State &state)
{
    const QString text = QStringLiteral("zhong1hua2ren2min2gong4he2guo2");
    for (auto _ : state)
        benchmark::DoNotOptimize(PinyinTrans(text));
}
BENCHMARK(ToneMarks);
