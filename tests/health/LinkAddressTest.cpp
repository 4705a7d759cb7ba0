#include <gtest/gtest.h>

#include "health/DuplicateFinder.h"
#include "health/LinkAddress.h"
#include "store/LinkStore.h"

namespace {

struct SamePlace {
    const char* a;
    const char* b;
    bool same;
};

}  // namespace

TEST(LinkAddress, DuplicateKeysFollowEachRuleAndNoMore)
{
    const SamePlace cases[] = {
        // scheme and host case, http and https, www., default ports
        {"HTTP://Example.COM/a", "http://example.com/a", true},
        {"http://example.com/a", "https://example.com/a", true},
        {"https://www.example.com/a", "http://example.com/a", true},
        {"http://example.com:80/a", "http://example.com/a", true},
        {"https://example.com:443/a", "https://example.com/a", true},
        {"http://example.com:8080/a", "http://example.com/a", false},
        {"http://www2.example.com/", "http://example.com/", false},
        // paths: empty and "/", a trailing "/", letter case of the path counts
        {"http://example.com", "http://example.com/", true},
        {"http://example.com/docs/", "http://example.com/docs", true},
        {"http://example.com/Docs", "http://example.com/docs", false},
        // escapes of unreserved characters, hex case, blanks
        {"http://example.com/%7Euser/%41b", "http://example.com/~user/Ab", true},
        {"http://example.com/a%2fb", "http://example.com/a%2Fb", true},
        {"http://example.com/a%2Fb", "http://example.com/a/b", false},
        {"http://example.com/a b", "http://example.com/a%20b", true},
        // the query: order, tracking parameters, empty
        {"http://example.com/?b=2&a=1", "http://example.com/?a=1&b=2", true},
        {"http://example.com/p?utm_source=x&id=3&fbclid=y&gclid=z", "http://example.com/p?id=3", true},
        {"http://example.com/p?UTM_Medium=m&mc_cid=1&mc_eid=2&yclid=3&_hsenc=4&_hsmi=5", "http://example.com/p", true},
        {"http://example.com/p?", "http://example.com/p", true},
        {"http://example.com/p?id=3", "http://example.com/p?id=4", false},
        {"http://example.com/p?utmost=1", "http://example.com/p", false},
        // the fragment names another page
        {"http://example.com/app#/inbox", "http://example.com/app#/sent", false},
        {"http://example.com/app#", "http://example.com/app", true},
        // user names are no part of the place; IPv6 literals; IDN hosts by punycode
        {"http://user:secret@example.com/", "http://example.com/", true},
        {"http://[::1]:8080/x", "http://[::1]:8080/x/", true},
        {"http://[::1]/x", "http://[::2]/x", false},
        {"http://bücher.example/", "http://xn--bcher-kva.example/", true},
        {"http://BÜCHER.example/", "http://bücher.example/", true},
        // local files by their cleaned path
        {"/home/u/a/../b.txt", "/home/u/b.txt", true},
        {"file:///home/u/b.txt", "/home/u//./b.txt", true},
        {"file:///home/u/a%20b.txt", "/home/u/a b.txt", true},
        {"/home/u/B.txt", "/home/u/b.txt", false},
        // other schemes as written, and nothing mixes with the web
        {"mailto:Someone@example.com", "MAILTO:Someone@example.com", true},
        {"ftp://example.com/a", "http://example.com/a", false},
        {"javascript:alert(1)", "javascript:alert(2)", false},
    };
    for (const SamePlace& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(DuplicateKey(c.a) == DuplicateKey(c.b), c.same) << DuplicateKey(c.a) << " vs " << DuplicateKey(c.b);
    }
    EXPECT_EQ(DuplicateKey("  "), "");
}

TEST(LinkAddress, KindsPathsHostsAndHiddenPasswords)
{
    const std::pair<const char*, LinkKind> kinds[] = {
        {"http://example.com", LinkKind::Web},      {" https://example.com/x ", LinkKind::Web},
        {"http:/example.com", LinkKind::Other},     {"http://", LinkKind::Other},
        {"/home/u/x.pdf", LinkKind::LocalFile},     {"file:///home/u/x.pdf", LinkKind::LocalFile},
        {"file://localhost/x", LinkKind::LocalFile}, {"file://server/share/x", LinkKind::Other},
        {"//server/share/x", LinkKind::Other},      {"mailto:a@b.c", LinkKind::Other},
        {"ftp://example.com/", LinkKind::Other},    {"javascript:alert(1)", LinkKind::Other},
        {"www.example.com", LinkKind::Other},       {"", LinkKind::Other},
    };
    for (const auto& [link, kind] : kinds) EXPECT_EQ(KindOfLink(link), kind) << link;

    EXPECT_EQ(LocalPathOfLink("file:///home/u/a%20b.txt"), "/home/u/a b.txt");
    EXPECT_EQ(LocalPathOfLink("file:///C:/x.doc"), "C:/x.doc");
    EXPECT_EQ(LocalPathOfLink("mailto:a@b.c"), "");

    EXPECT_EQ(HostKey("http://Example.COM./x"), "example.com");
    EXPECT_EQ(HostKey("http://user:pw@Bücher.example:81/"), "xn--bcher-kva.example");
    EXPECT_EQ(HostKey("http://[::1]:8080/"), "[::1]");
    EXPECT_EQ(HostKey("https://./b/?utm_x&:b"), ".");  // a web link always has a host to count against

    EXPECT_EQ(WithoutUserInfo("https://user:secret@example.com/a?b#c"), "https://example.com/a?b#c");
    EXPECT_EQ(WithoutUserInfo("http://example.com/@home"), "http://example.com/@home");
    EXPECT_EQ(WithoutUserInfo("/home/u/x"), "/home/u/x");
}

TEST(DuplicateFinder, GroupsKeepTheOldestCopyByAdded)
{
    LinkStore store;
    auto add = [&](const char* link, double added, int status = CLinkDate::Valid) {
        EXPECT_TRUE(store.InsertLink(store.Count(), "t", link, "", "", CLinkDate{status, added}, CLinkDate{}));
    };
    add("http://example.com/a", 300);                   // 0
    add("http://b.example/", 100);                      // 1
    add("https://www.example.com/a/", 200);             // 2: oldest of group a
    add("http://example.com/a?utm_source=feed", 250);  // 3
    add("http://b.example", 0, CLinkDate::Null);        // 4: no date, so not kept
    add("http://c.example/", 50);                       // 5: alone
    add("", 10);                                        // 6, 7: empty links are no duplicates
    add("", 10);
    add("http://d.example/", 70);  // 8, 9: equal dates keep the first
    add("http://d.example/", 70);
    const std::vector<DuplicateGroup> groups = FindDuplicates(store);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].rows, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(groups[0].keep, 2);
    EXPECT_EQ(groups[1].rows, (std::vector<int>{1, 4}));
    EXPECT_EQ(groups[1].keep, 1);
    EXPECT_EQ(groups[2].keep, 8);
    EXPECT_EQ(RowsToRemove(groups), (std::vector<int>{0, 3, 4, 9}));
}
