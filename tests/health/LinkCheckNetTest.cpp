#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <fstream>
#include <map>
#include <sstream>

#include "bench/LoopbackHttpServer.h"
#include "cli/CliCommands.h"
#include "health/ArchiveLookup.h"
#include "health/LinkCheck.h"
#include "platform/qt/QtHttpFetcher.h"
#include "store/DataFile.h"
#include "store/FileIO.h"
#include "store/LinkStore.h"
#include "tests/health/CheckExpectations.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TempFolder.h"

namespace {

using Collector = CheckCollector;

// A loopback port where nothing listens.
int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

TEST(LinkCheckNet, EveryStateOverQtNetworkWithBoundedWaits)
{
    LoopbackHttpServer server;
    const std::vector<ExpectedCheck> expected = {
        {server.Url("/ok"), LinkState::Ok, 200, ""},
        {server.Url("/partial"), LinkState::Ok, 206, ""},
        {server.Url("/empty"), LinkState::Ok, 416, ""},
        {server.Url("/missing"), LinkState::NotFound, 404, ""},
        {server.Url("/gone"), LinkState::NotFound, 410, ""},
        {server.Url("/forbidden"), LinkState::Refused, 403, ""},
        {server.Url("/auth"), LinkState::NeedsPassword, 401, ""},
        {server.Url("/busy"), LinkState::Refused, 429, ""},
        {server.Url("/error"), LinkState::ServerError, 500, ""},
        {server.Url("/teapot"), LinkState::Other, 418, ""},
        {server.Url("/moved"), LinkState::Moved, 200, server.Url("/ok")},
        {server.Url("/moved308"), LinkState::Moved, 200, server.Url("/ok")},
        {server.Url("/temporary"), LinkState::Ok, 200, server.Url("/ok")},
        {server.Url("/movedtemp"), LinkState::Moved, 200, server.Url("/temporary")},
        {server.Url("/relative"), LinkState::Moved, 200, server.Url("/ok")},
        {server.Url("/loop"), LinkState::Other, 301, server.Url("/loop")},
        {server.Url("/nolocation"), LinkState::Other, 301, ""},
        {server.Url("/tojs"), LinkState::Other, 302, "javascript:alert(1)"},
        {server.Url("/endless"), LinkState::Ok, 200, ""},
        {server.Url("/huge"), LinkState::Ok, 200, ""},
        {server.Url("/silent"), LinkState::TimedOut, 0, ""},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", LinkState::CouldNotConnect, 0, ""},
        {"http://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/moved", LinkState::Moved, 200,
         server.Url("/ok")},
        {"  " + server.Url("/a b") + " ", LinkState::NotFound, 404, ""},
    };
    const std::vector<std::string> links = LinksOf(expected);
    QtHttpFetcher fetcher;
    Collector sink;
    CLinkChecker checker(fetcher, sink, {6, 2, 1500, 10});
    QElapsedTimer clock;
    clock.start();
    checker.Start(links);
    ASSERT_TRUE(SpinUntil([&] { return sink.finished; }));
    // Only the silent server's timeout is waited for, and the endless bodies are not read.
    EXPECT_LT(clock.elapsed(), 6000);
    ExpectResults(sink.results, expected);
    EXPECT_EQ(server.Requests("/loop"), 11);
    EXPECT_EQ(server.Requests("/a%20b"), 1);
    const std::string head = server.LastHead();
    EXPECT_NE(head.find("Range: bytes=0-1023"), std::string::npos) << head;
    EXPECT_NE(head.find("User-Agent: Mozilla/5.0"), std::string::npos) << head;
}

TEST(LinkCheckNet, APasswordGoesOnlyWhereItWasGiven)
{
    LoopbackHttpServer server;
    const std::string carol = "http://carol:pw3@127.0.0.1:" + std::to_string(server.Port());
    QtHttpFetcher fetcher;
    auto check = [&](const std::vector<ExpectedCheck>& expected) {
        Collector sink;
        CLinkChecker checker(fetcher, sink, {1, 1, 3000, 10});
        checker.Start(LinksOf(expected));
        ASSERT_TRUE(SpinUntil([&] { return sink.finished; }));
        ExpectResults(sink.results, expected);
    };
    check({{carol + "/private", LinkState::Ok, 200, ""}});
    EXPECT_EQ(server.RequestsWithPassword("/private"), 1);
    // Later links on the same host, which carry no password, are not sent carol's.
    check({{server.Url("/private"), LinkState::NeedsPassword, 401, ""},
           {server.Url("/private2"), LinkState::NeedsPassword, 401, ""}});
    EXPECT_EQ(server.RequestsWithPassword("/private"), 1);
    EXPECT_EQ(server.RequestsWithPassword("/private2"), 0);
    // Nor is it sent after a redirect to another origin (another name of the same machine).
    check({{carol + "/private-elsewhere", LinkState::NeedsPassword, 401,
            "http://localhost:" + std::to_string(server.Port()) + "/private"}});
    EXPECT_EQ(server.RequestsWithPassword("/private"), 1);
    // Nor after a redirect on the same host that names no password itself: the address
    // it leads to is not the one that holds it.
    check({{carol + "/relative", LinkState::Moved, 200, server.Url("/ok")}});
    EXPECT_EQ(server.RequestsWithPassword("/relative"), 1);
    EXPECT_EQ(server.RequestsWithPassword("/ok"), 0);
    // A wrong password: asked once, then reported, never OK.
    check({{"http://carol:wrong@127.0.0.1:" + std::to_string(server.Port()) + "/private2", LinkState::NeedsPassword,
            401, ""}});
}

namespace {
// Gives names the addresses a test chooses, answering later as a real lookup does.
class FakeResolver : public HostResolver {
public:
    std::map<std::string, std::vector<std::string>> names;
    void Resolve(const std::string& host, std::function<void(const std::vector<std::string>&)> done) override
    {
        const std::vector<std::string> addresses = names[host];
        QTimer::singleShot(0, [done, addresses] { done(addresses); });
    }
};

struct OneReply : FetchSink {
    void Fetched(int, const FetchReply& r) override
    {
        reply = r;
        done = true;
    }
    FetchReply reply;
    bool done = false;
};
}  // namespace

TEST(LinkCheckNet, TheAddressANameResolvesToIsCheckedAndConnectedToAndTheBodyIsBounded)
{
    LoopbackHttpServer server;
    const std::string port = std::to_string(server.Port());
    QtHttpFetcher fetcher;
    auto resolver = std::make_unique<FakeResolver>();
    resolver->names = {{"named.test", {"127.0.0.1"}},
                       {"mixed.test", {"198.51.100.1", "127.0.0.1"}},
                       {"public.test", {"192.0.2.1"}}};
    fetcher.SetResolver(std::move(resolver));
    OneReply sink;
    fetcher.SetSink(&sink);
    auto fetch = [&](const std::string& url, bool refuseLocal, size_t body = 0, int timeoutMs = 3000) {
        sink.done = false;
        fetcher.Fetch(1, {url, timeoutMs, refuseLocal, body});
        EXPECT_FALSE(sink.done);  // never answered from inside Fetch
        EXPECT_TRUE(SpinUntil([&] { return sink.done; }));
        return sink.reply;
    };
    // Connected to the address looked up, the server still sees the name.
    FetchReply reply = fetch("http://named.test:" + port + "/ok", false);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.localAddress);
    EXPECT_NE(server.LastHead().find("Host: named.test:" + port + "\r\n"), std::string::npos) << server.LastHead();
    // Where local addresses are refused, a name with one is refused before any connection.
    const int before = server.TotalRequests();
    for (const char* name : {"named.test", "mixed.test"}) {
        reply = fetch("http://" + std::string(name) + ":" + port + "/ok", true);
        EXPECT_EQ(reply.error, FetchReply::Error::LocalAddress) << name;
    }
    reply = fetch(server.Url("/ok"), true);
    EXPECT_EQ(reply.error, FetchReply::Error::LocalAddress);
    EXPECT_EQ(server.TotalRequests(), before);
    // A public address is not refused (here it leads nowhere); an unknown name has no host.
    reply = fetch("http://public.test:" + port + "/ok", true, 0, 300);
    EXPECT_NE(reply.error, FetchReply::Error::LocalAddress);
    EXPECT_FALSE(reply.localAddress);
    EXPECT_EQ(fetch("http://unknown.test/", false).error, FetchReply::Error::NoSuchHost);

    // A page's body is read to 64 KiB at most, however much is asked for or sent.
    reply = fetch(server.Url("/endless"), false, 10 * kMaxPageBytes);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.size(), kMaxPageBytes);
    reply = fetch(server.Url("/ok"), false, kMaxPageBytes);
    EXPECT_EQ(reply.body, "hello");
    // A compressed page that unpacks past what is read gives what was read, title first.
    reply = fetch(server.Url("/packed"), false, kMaxPageBytes);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.size(), kMaxPageBytes);
    EXPECT_TRUE(reply.body.starts_with("<html><head><title>Packed page</title>")) << reply.body.substr(0, 80);
}

TEST(LinkCheckNet, NoMoreThanTwoToOneHostAndStopClosesEveryConnection)
{
    LoopbackHttpServer server;
    std::vector<std::string> links;
    for (int i = 0; i < 12; ++i) links.push_back(server.Url("/delay" + std::to_string(i)));
    {
        QtHttpFetcher fetcher;
        Collector sink;
        CLinkChecker checker(fetcher, sink);
        checker.Start(links);
        ASSERT_TRUE(SpinUntil([&] { return sink.finished; }));
        EXPECT_EQ(server.MaxConcurrent(), 2);
        EXPECT_EQ(sink.results.size(), 12u);
    }

    const std::vector<std::string> silent(4, server.Url("/silent"));
    QtHttpFetcher fetcher;
    Collector sink;
    CLinkChecker checker(fetcher, sink);
    checker.Start(silent);
    ASSERT_TRUE(SpinUntil([&] { return server.Concurrent() == 2; }));
    checker.Stop();
    EXPECT_FALSE(checker.Running());
    ASSERT_TRUE(SpinUntil([&] { return server.Concurrent() == 0; }, 3000));
    SpinUntil([] { return false; }, 200);
    EXPECT_TRUE(sink.results.empty());
    EXPECT_FALSE(sink.finished);
    EXPECT_EQ(server.Requests("/silent"), 2);
}

TEST(LinkCheckNet, TheCommandLinePrintsEveryLinkInRowOrder)
{
    LoopbackHttpServer server;
    TempFolder temp;
    const std::string dataFile = (temp.path / "links.dat").string();
    auto write = [&](const std::vector<std::pair<std::string, std::string>>& links) {
        LinkStore store;
        for (const auto& [title, link] : links)
            EXPECT_TRUE(store.InsertLink(store.Count(), title, link, "", "", CLinkDate{}, CLinkDate{}));
        StringSink sink;
        WriteDataFile(store, sink);
        std::ofstream(dataFile, std::ios::binary) << sink.bytes;
    };
    write({{"Moved", "http://me:secret@127.0.0.1:" + std::to_string(server.Port()) + "/moved"},
           {"Fine\n9\tOK\t200\t-\tForged", server.Url("/ok")},
           {"Mail", "mailto:a@b.c"},
           {"Missing", server.Url("/nothing")},
           {"Here", dataFile}});
    std::ostringstream out, err;
    EXPECT_EQ(CheckCommand(dataFile, {}, out, err), kExitFailed);
    EXPECT_EQ(out.str(), "0\tmoved permanently\t200\t" + server.Url("/ok") + "\tMoved\n" +
                             "1\tOK\t200\t-\tFine\\n9\\tOK\\t200\\t-\\tForged\n" +
                             "2\tnot checked\t-\t-\tMail\n" +
                             "3\tnot found\t404\t-\tMissing\n" +
                             "4\texists\t-\t-\tHere\n");
    EXPECT_EQ(out.str().find("secret"), std::string::npos);

    write({{"Fine", server.Url("/ok")}, {"Mail", "mailto:a@b.c"}, {"Here", dataFile}});
    out.str("");
    EXPECT_EQ(CheckCommand(dataFile, {}, out, err), kExitOk);
    EXPECT_EQ(CheckCommand((temp.path / "none.dat").string(), {}, out, err), kExitUsage);
}

// The archive's answers over the network, from a fake of the service on the loopback
// address: a copy, none, an answer that is not the service's, one too large, none at all.
TEST(LinkCheckNet, ArchivedCopiesFromTheServiceWithTheChecksBounds)
{
    LoopbackHttpServer server;
    struct Copies : ArchiveSink {
        std::map<int, ArchivedCopy> found;
        bool finished = false;
        void CopyFound(int index, const ArchivedCopy& copy) override { found[index] = copy; }
        void LookupFinished() override { finished = true; }
    } sink;
    QtHttpFetcher fetcher;
    CLinkChecker::Options options;
    options.timeoutMs = 300;
    CArchiveFinder finder(fetcher, sink, options);
    finder.Start(server.Url(""), {{"http://dead.example/a?b=c", 1379246400}, {"http://nocopy.example/", 0},
                                  {"http://badanswer.example/", 0}, {"http://hugeanswer.example/", 0},
                                  {"http://slowanswer.example/", 0}});
    ASSERT_TRUE(SpinUntil([&] { return sink.finished; }, 5000));
    EXPECT_EQ(sink.found[0].found, ArchivedCopy::Found::Copy);
    EXPECT_EQ(sink.found[0].address, server.Url("/web/20130915120000/http%3A%2F%2Fdead.example%2Fa%3Fb%3Dc"));
    EXPECT_EQ(SnapshotDay(sink.found[0].timestamp), "2013-09-15");
    EXPECT_EQ(sink.found[1].found, ArchivedCopy::Found::None);
    EXPECT_EQ(sink.found[2].problem, "the answer is not the service's");
    EXPECT_EQ(sink.found[3].problem, "the answer is too large");
    EXPECT_EQ(sink.found[4].found, ArchivedCopy::Found::Failed);
    EXPECT_EQ(sink.found[4].problem.rfind("timed out", 0), 0u) << sink.found[4].problem;
}

// norvelle-cli check --archived and --use-archived, against the fake service.
TEST(LinkCheckNet, TheCommandLineAddsArchivedCopiesAndWritesThemIntoAnotherFile)
{
    LoopbackHttpServer server;
    TempFolder temp;
    const std::string dataFile = (temp.path / "links.dat").string(), fixed = (temp.path / "fixed.dat").string();
    LinkStore store;
    CUnixDates dates;
    EXPECT_TRUE(store.InsertLink(0, "Gone", server.Url("/gone"), "Note", "", dates.DateOf(1379246400), CLinkDate{}));
    EXPECT_TRUE(store.InsertLink(1, "Fine", server.Url("/ok"), "", "", CLinkDate{}, CLinkDate{}));
    EXPECT_TRUE(store.InsertLink(2, "No copy", server.Url("/missing?nocopy"), "", "", CLinkDate{}, CLinkDate{}));
    StringSink sink;
    WriteDataFile(store, sink);
    std::ofstream(dataFile, std::ios::binary) << sink.bytes;
    const std::string copy = server.Url("/web/20130915120000/") + "http%3A%2F%2F127.0.0.1%3A" +
                             std::to_string(server.Port()) + "%2Fgone";
    ArchiveOptions archive;
    archive.archived = true;
    archive.service = server.Url("");
    std::ostringstream out, err;
    EXPECT_EQ(CheckCommand(dataFile, {}, out, err, archive), kExitFailed);
    EXPECT_EQ(out.str(), "0\tnot found\t410\t-\tGone\t" + copy + "\n1\tOK\t200\t-\tFine\n2\tnot found\t404\t-\tNo copy\tnone\n");

    archive.useArchivedOutput = fixed;
    out.str("");
    err.str("");
    EXPECT_EQ(CheckCommand(dataFile, {}, out, err, archive), kExitFailed);
    EXPECT_EQ(err.str(), "Used the archived copies of 1 link.\n");
    std::ifstream written(fixed, std::ios::binary);
    MemorySource source(std::string((std::istreambuf_iterator<char>(written)), {}));
    LinkStore back;
    ASSERT_EQ(ReadDataFile(back, source).status, ReadStatus::Ok);
    EXPECT_EQ(back.At(0).Link(), copy);
    EXPECT_EQ(back.At(0).Description(), "Note\r\nOriginal link: " + server.Url("/gone"));
    EXPECT_EQ(back.At(2).Link(), server.Url("/missing?nocopy"));
    // The file that was read is never the one written.
    archive.useArchivedOutput = dataFile;
    EXPECT_EQ(CheckCommand(dataFile, {}, out, err, archive), kExitFailed);
}

int main(int argc, char** argv)
{
    // The tests talk to their own server on the loopback address, never through a proxy.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
