// Runs the answer reader's fuzz entry without a fuzzing engine: known answers, then a bounded
// number of mutated ones from a fixed seed, so every run feeds the same inputs.
//   webservice_answer_fuzz [--iterations N] [--seconds S] [--seed N] [files...]
#include "webservice/rowsetxml.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QList<QByteArray> seeds()
{
    using namespace brivola;
    const QString rowset = RowsetXml::write(
        {{"tableid", FieldType::Integer, 4, false}, {"tablename", FieldType::String, 255, true},
         {"count(*)", FieldType::Double, 0, true}, {"when", FieldType::DateTime, 0, true}, {"b", FieldType::Boolean, 0, true}},
        {{1, QStringLiteral("Animals & <pets> 'x'"), 2.5, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), true},
         {2, QVariant(), QVariant(), QVariant(), false}});
    QString escaped = rowset;
    escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><GetDataResponse xmlns=\"http://brivola.example.org/webservices/\"><GetDataResult>"
        + escaped.toUtf8() + "</GetDataResult></GetDataResponse></soap:Body></soap:Envelope>";
    return {
        rowset.toUtf8(),
        envelope,
        QByteArray("<r><GetDataResult/></r>"),
        QByteArray("<soap:Envelope xmlns:soap='urn:s'><soap:Body><soap:Fault><faultstring>x</faultstring></soap:Fault>"
                   "</soap:Body></soap:Envelope>"),
        QByteArray("<html><body>502 Bad Gateway</body></html>"),
        QByteArray("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><x>&b;</x>"),
        QByteArray("select top 1 tableid from tablenames where tablename = N'it''s' order by tableid desc"),
        QByteArray(),
    };
}

const char *const kTokens[] = {
    "<", ">", "/>", "</z:row>", "<z:row ", "'", "\"", "&", "&amp;", "&#x0;", "&#xD800;", "]]>", "<![CDATA[",
    "<!DOCTYPE", "Schema\"></z:row>", "<rs:data>", "</rs:data>", "<s:AttributeType name='a'>", "dt:type='int'",
    "dt:type='dateTime'", "rs:name='", "xmlns:z='#RowsetSchema'", "GetDataResult", ":", ";", "--", "/*", "N'", "top 9",
    "\xC3\xA4", "\xE4\xB8\xAD", "\xFF", "\x00",
};

QByteArray mutate(QByteArray input, const QList<QByteArray> &pool, std::mt19937 &rng)
{
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int steps = 1 + static_cast<int>(pick(8));
    for (int s = 0; s < steps; ++s) {
        const auto size = static_cast<size_t>(input.size());
        switch (pick(6)) {
        case 0: // flip a bit
            if (size)
                input[qsizetype(pick(size))] ^= char(1 << pick(8));
            break;
        case 1: // insert a token
            input.insert(qsizetype(pick(size + 1)), kTokens[pick(std::size(kTokens))]);
            break;
        case 2: { // delete a range
            if (!size)
                break;
            const size_t at = pick(size);
            input.remove(qsizetype(at), qsizetype(1 + pick(std::min<size_t>(64, size - at))));
            break;
        }
        case 3: { // duplicate a range
            if (!size)
                break;
            const size_t at = pick(size);
            const QByteArray chunk = input.mid(qsizetype(at), qsizetype(1 + pick(64)));
            input.insert(qsizetype(pick(size + 1)), chunk);
            break;
        }
        case 4: { // splice with another input
            const QByteArray &other = pool.at(qsizetype(pick(size_t(pool.size()))));
            input = input.left(qsizetype(pick(size + 1))) + other.mid(qsizetype(pick(size_t(other.size()) + 1)));
            break;
        }
        default: // random byte
            input.insert(qsizetype(pick(size + 1)), char(pick(256)));
            break;
        }
    }
    return input.left(64 * 1024);
}

} // namespace

int main(int argc, char **argv)
{
    long iterations = 20000;
    double seconds = 5;
    unsigned seed = 20240229;
    QList<QByteArray> pool = seeds();
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--iterations") && i + 1 < argc)
            iterations = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = unsigned(std::atol(argv[++i]));
        else {
            QFile f(QString::fromLocal8Bit(argv[i]));
            if (f.open(QIODevice::ReadOnly))
                pool.append(f.readAll());
        }
    }
    for (const QByteArray &input : pool)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));

    std::mt19937 rng(seed);
    QElapsedTimer clock;
    clock.start();
    long done = 0;
    for (; done < iterations && clock.elapsed() < seconds * 1000; ++done) {
        const QByteArray input = mutate(pool.at(qsizetype(done % pool.size())), pool, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    }
    std::printf("%ld mutated answers read without a fault\n", done);
    return 0;
}
