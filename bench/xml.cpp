// Reading and rendering documents of the program's XML model at 1, 10 and 100 MB.
//
// The documents look like the native database document: entries with about twenty child elements, attributes
// on folders and custom fields, and values with escaped characters. Compare the MB/s of the three sizes for
// linear scaling.

#include "model/XmlParser.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

// Every large buffer comes from fresh pages, as when the program opens a database once. Without this the C
// library keeps buffers of up to 32 MB for reuse after the first round, so the 1 and 10 MB runs would measure
// warm memory and the 100 MB run cold memory, hiding how the cost scales.
const int kFreshPages = [] {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return 0;
}();

QByteArray makeDocument(qsizetype targetBytes)
{
    QByteArray out;
    out.reserve(targetBytes + 4096);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?><passwordfile "
           "xmlns=\"https://example.invalid/schemas/passwordfile/12.0/passwordfile.xsd\"><header>"
           "<application>Lockwell</application><encrypted>0</encrypted><fingerprint>"
           "6F9619FF-8B86-D011-B42D-00C04FC964FF</fingerprint></header><data><passwords>";
    int entry = 0;
    while (out.size() < targetBytes) {
        if (entry % 50 == 0) {
            if (entry > 0)
                out += "</group>";
            out += "<group name=\"Folder " + QByteArray::number(entry / 50) +
                   " &amp; more\" fingerprint=\"0A1B2C3D-0000-1111-2222-" + QByteArray::number(100000000000 + entry) +
                   "\" imageindex=\"3\" imagecustom=\"0\" lastmod=\"45123,5\" category=\"Web\" comments=\"\">";
        }
        const QByteArray n = QByteArray::number(entry);
        out += "<item><description>Entry " + n +
               " &lt;Work&gt; &amp; home</description><type>3</type>"
               "<password>U2FsdGVkX1+vupppZksvRf5pq5g5XjFRlipRkwB0K1Y=" +
               n +
               "</password>"
               "<username>dXNlcm5hbWUgb2YgZW50cnk=" +
               n +
               "</username>"
               "<url>https://site" +
               n +
               ".example/login?a=1&amp;b=2</url>"
               "<comment>Line one\r\nLine two with &quot;quotes&quot; and &apos;apostrophes&apos;</comment>"
               "<lastmodified>45123,5208333333</lastmodified><expirydate>46000</expirydate>"
               "<importance>2</importance><fingerprint>7C9E6679-7425-40DE-944B-" +
               QByteArray::number(100000000000 + entry) +
               "</fingerprint><imageindex>12</imageindex><category>Web</category>"
               "<loginid>user</loginid><passid>pass</passid><created>45000,25</created>"
               "<usagecount>" +
               n +
               "</usagecount><tags>work shared</tags>"
               "<customfields><field name=\"PIN\" value=\"MTIzNA==\" inputid=\"pin\"/>"
               "<field name=\"Notes &amp; more\" value=\"bm90ZXM=\" visible=\"0\"/></customfields>"
               "<tans><tan><number>1</number><value>dGFu</value><amount>  12,50</amount></tan></tans></item>";
        ++entry;
    }
    out += "</group></passwords></data></passwordfile>";
    return out;
}

const QByteArray& document(qsizetype megabytes)
{
    static std::map<qsizetype, QByteArray> cache;
    auto it = cache.find(megabytes);
    if (it == cache.end())
        it = cache.emplace(megabytes, makeDocument(megabytes << 20)).first;
    return it->second;
}

// Times one load per round on a fresh parser; preparing the input and releasing the parser are not timed.
template <class Prepare, class Load> void timeLoads(benchmark::State& state, Prepare prepare, Load load)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto input = prepare();
        auto parser = std::make_unique<TXmlParser>();
        state.ResumeTiming();
        load(*parser, input);
        benchmark::DoNotOptimize(parser->Root());
        state.PauseTiming();
        parser.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * document(state.range(0)).size());
}

// Parsing from a text already in memory (the source is handed over, as the document reader does).
void BM_XmlLoadText(benchmark::State& state)
{
    const QString text = QString::fromUtf8(document(state.range(0)));
    timeLoads(
        state, [&text] { return QString(text.constData(), text.size()); },
        [](TXmlParser& parser, QString& input) { parser.LoadText(std::move(input)); });
}

// Reading the UTF-8 bytes of a stream: decoding into the parser's own text plus parsing.
void BM_XmlLoadFromStream(benchmark::State& state)
{
    QByteArray bytes = document(state.range(0));
    timeLoads(
        state,
        [&bytes] {
            auto buffer = std::make_unique<QBuffer>(&bytes);
            buffer->open(QIODevice::ReadOnly);
            return buffer;
        },
        [](TXmlParser& parser, std::unique_ptr<QBuffer>& input) { parser.LoadFromStream(*input); });
}

// Releasing a parsed document.
void BM_XmlDestroy(benchmark::State& state)
{
    const QByteArray& bytes = document(state.range(0));
    const QString text = QString::fromUtf8(bytes);
    for (auto _ : state) {
        state.PauseTiming();
        auto parser = std::make_unique<TXmlParser>();
        parser->LoadText(text);
        state.ResumeTiming();
        parser.reset();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Rendering a parsed tree back to text.
void BM_XmlGetText(benchmark::State& state)
{
    const QByteArray& bytes = document(state.range(0));
    TXmlParser parser;
    parser.LoadText(QString::fromUtf8(bytes));
    qsizetype rendered = 0;
    for (auto _ : state) {
        const QString text = parser.GetText();
        rendered = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["chars"] = double(rendered);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Looking up named children the way the document reader does: every entry, twenty names each.
void BM_XmlEntryLookups(benchmark::State& state)
{
    const QByteArray& bytes = document(state.range(0));
    TXmlParser parser;
    parser.LoadText(QString::fromUtf8(bytes));
    const TXmlNode* passwords = parser.Root()->Find(u"data")->Find(u"passwords");
    static const char16_t* const names[] = {
        u"description", u"type",       u"password",    u"username",   u"url",      u"comment",     u"lastmodified",
        u"expirydate",  u"importance", u"fingerprint", u"secondeye",  u"template", u"imageindex",  u"category",
        u"loginid",     u"passid",     u"created",     u"usagecount", u"tags",     u"customfields"};
    int64_t lookups = 0;
    for (auto _ : state) {
        for (const TXmlNode* group : passwords->ChildNodes())
            for (const TXmlNode* item : group->ChildNodes())
                for (const char16_t* name : names) {
                    benchmark::DoNotOptimize(item->Find(name));
                    ++lookups;
                }
    }
    state.counters["lookups/s"] = benchmark::Counter(double(lookups), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK(BM_XmlLoadText)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlLoadFromStream)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlDestroy)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlGetText)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlEntryLookups)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
