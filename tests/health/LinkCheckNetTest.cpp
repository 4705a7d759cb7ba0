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
        {server.Url("/auth"), LinkState::Refused, 401, ""},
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
            store.InsertLink(store.Count(), title, link, "", "", CLinkDate{}, CLinkDate{});
        StringSink sink;
        WriteDataFile(store, sink);
        std::ofstream(dataFile, std::ios::binary) << sink.bytes;
    };
    write({{"Moved", "http://me:secret@127.0.0.1:" + std::to_string(server.Port()) + "/moved"},
           {"Fine", server.Url("/ok")},
           {"Mail", "mailto:a@b.c"},
           {"Missing", server.Url("/nothing")},
           {"Here", dataFile}});
    std::ostringstream out, err;
    EXPECT_EQ(CheckCommand(dataFile, {}, out, err), kExitFailed);
    EXPECT_EQ(out.str(), "0\tmoved permanently\t200\t" + server.Url("/ok") + "\tMoved\n" +
                             "1\tOK\t200\t-\tFine\n" +
                             "2\tnot checked\t-\t-\tMail\n" +
                             "3\tnot found\t404\t-\tMissing\n" +
                             "4\texists\t-\t-\tHere\n");
    EXPECT_EQ(out.str().find("secret"), std::string::npos);

    write({{"Fine", server.Url("/ok")}, {"Mail", "mailto:a@b.c"}, {"Here", dataFile}});
    out.str("");
    EXPECT_EQ(CheckCommand(dataFile, {}, out, err), kExitOk);
    EXPECT_EQ(CheckCommand((temp.path / "none.dat").string(), {}, out, err), kExitUsage);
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
