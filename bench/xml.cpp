// Reading and rendering documents of the program's XML model at 1, 10 and 100 MB.
//
// The documents look like the native database document: entries with about twenty child elements, attributes
// on folders and custom fields, and values with escaped characters. Compare the MB/s of the three sizes for
// linear scaling.
//
// Every size is measured under the same memory conditions, so that the figures compare:
// - Each round takes its large buffers from pages fresh to the process: big allocations are mapped and unmapped
//   by the C library each time (M_MMAP_THRESHOLD) and the heap is trimmed after each round (malloc_trim), so no
//   size profits from buffers a previous round left behind. Page faults and the kernel's zeroing of the pages
//   are part of the figure.
// - On this virtual machine physical memory the guest has not used for a few seconds costs several times more
//   on first touch than memory it freed a moment ago (the host takes it back and has to supply it again). A
//   10 MB round that follows another finds such recently freed memory, a 100 MB round that takes seconds does
//   not, which made the large document look slower per byte than it is. So before every timed round, untimed,
//   as much memory as the round will touch is touched and released once: every size then runs on memory the
//   system has just used, as on a machine without that host cost.
// - The first round of each size runs before that and without it; its time is shown as first_ms (memory that
//   has not been used for a while, as when a database is opened once after a pause). The timed rounds' page
//   faults, user and system CPU time are shown as counters.
// - Every size runs the same number of rounds.

#include "model/XmlParser.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <map>
#include <memory>
#include <sys/mman.h>
#include <sys/resource.h>

namespace {

constexpr int kRounds = 5;
// Memory a round touches, per byte of the document: the UTF-16 text and the nodes come to about seven.
constexpr qsizetype kTouchedPerByte = 8;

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

struct Usage
{
    double faults = 0, user = 0, sys = 0;
};

Usage usageNow()
{
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return {double(r.ru_minflt), double(r.ru_utime.tv_sec) + double(r.ru_utime.tv_usec) * 1e-6,
            double(r.ru_stime.tv_sec) + double(r.ru_stime.tv_usec) * 1e-6};
}

// Touches size bytes of fresh huge pages and releases them again.
void useMemoryOnce(std::size_t size)
{
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return;
    madvise(block, size, MADV_HUGEPAGE);
    auto* bytes = static_cast<volatile char*>(block);
    for (std::size_t at = 0; at < size; at += 4096)
        bytes[at] = 1;
    munmap(block, size);
}

// Runs work once untimed, then once per round, measuring only work: setup before and teardown after it are
// not timed. Every round ends with the heap trimmed.
template <class Setup, class Work, class Teardown>
void timeRounds(benchmark::State& state, Setup setup, Work work, Teardown teardown)
{
    {
        auto input = setup();
        const auto start = std::chrono::steady_clock::now();
        work(input);
        const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
        state.counters["first_ms"] = first.count();
        teardown(input);
        malloc_trim(0);
    }
    const auto touched = std::size_t(document(state.range(0)).size() * kTouchedPerByte);
    Usage sum;
    for (auto _ : state) {
        state.PauseTiming();
        auto input = setup();
        useMemoryOnce(touched);
        const Usage before = usageNow();
        state.ResumeTiming();
        work(input);
        state.PauseTiming();
        const Usage after = usageNow();
        sum.faults += after.faults - before.faults;
        sum.user += after.user - before.user;
        sum.sys += after.sys - before.sys;
        teardown(input);
        malloc_trim(0);
        state.ResumeTiming();
    }
    const double rounds = double(state.iterations());
    state.counters["faults"] = sum.faults / rounds;
    state.counters["user_ms"] = sum.user * 1e3 / rounds;
    state.counters["sys_ms"] = sum.sys * 1e3 / rounds;
    state.SetBytesProcessed(int64_t(state.iterations()) * document(state.range(0)).size());
}

// Times one load per round on a fresh parser; preparing the input and releasing the parser are not timed.
template <class Prepare, class Load> void timeLoads(benchmark::State& state, Prepare prepare, Load load)
{
    struct Round
    {
        decltype(prepare()) input;
        std::unique_ptr<TXmlParser> parser;
    };
    timeRounds(
        state,
        [&] {
            return Round{prepare(), std::make_unique<TXmlParser>()};
        },
        [&](Round& round) {
            load(*round.parser, round.input);
            benchmark::DoNotOptimize(round.parser->Root());
        },
        [](Round& round) { round.parser.reset(); });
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
    const QString text = QString::fromUtf8(document(state.range(0)));
    timeRounds(
        state,
        [&text] {
            auto parser = std::make_unique<TXmlParser>();
            parser->LoadText(text);
            return parser;
        },
        [](std::unique_ptr<TXmlParser>& parser) { parser.reset(); }, [](std::unique_ptr<TXmlParser>&) {});
}

// Rendering a parsed tree back to text; releasing the text is not timed.
void BM_XmlGetText(benchmark::State& state)
{
    TXmlParser parser;
    parser.LoadText(QString::fromUtf8(document(state.range(0))));
    qsizetype rendered = 0;
    timeRounds(
        state, [] { return QString(); },
        [&](QString& text) {
            text = parser.GetText();
            rendered = text.size();
            benchmark::DoNotOptimize(text.constData());
        },
        [](QString& text) { text = QString(); });
    state.counters["chars"] = double(rendered);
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

#define XML_SIZES(bench)                                                                                               \
    BENCHMARK(bench)->Arg(1)->Arg(10)->Arg(100)->Iterations(kRounds)->Unit(benchmark::kMillisecond)->UseRealTime()
XML_SIZES(BM_XmlLoadText);
XML_SIZES(BM_XmlLoadFromStream);
XML_SIZES(BM_XmlDestroy);
XML_SIZES(BM_XmlGetText);
BENCHMARK(BM_XmlEntryLookups)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
