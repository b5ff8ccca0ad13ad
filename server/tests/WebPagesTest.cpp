/*
 * Checks the board pages and their static assets by sending requests through an ApiRouter, once
 * for each kind of store. SetUp registers the players through that same router, so a test starts
 * with 151 players in chapter 0 and one in chapter 5. Tests then search the answered body for
 * exact markup, which ties them to the attribute order and quoting of the pages. The escaping test
 * alone skips the router and hands its own rows to WebPages.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "ApiRouter.h"
#include "ChapterStyles.h"
#include "PromoCodeGenerator.h"
#include "ScoreService.h"
#include "StoreFixture.h"
#include "WebPages.h"

namespace zr {
namespace {

// Counts matches that do not overlap, since the search resumes behind the whole match. `part` must
// not be empty, or the position would never advance.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The name must match in exact case. The first match wins, and a missing header reads as an empty
// string.
std::string header(const HttpReply& reply, const std::string& name) {
  for (const auto& [key, value] : reply.headers) {
    if (key == name) return value;
  }
  return {};
}

// The pages read through the store interface, so they run against every store.
class WebPagesTest : public ::testing::TestWithParam<test::StoreKind> {
 protected:
  void SetUp() override {
    // 150 players in chapter 0, p1 best; "Ann Lee" last of all.
    for (int i = 1; i <= 150; ++i) addPlayer("p" + std::to_string(i), 0, 10000 - i);
    addPlayer("Ann Lee", 0, 1);
    addPlayer("Solo", 5, 50);  // a chapter the catalog does not know
  }

  // Registration has to come before the score update. Only spaces are encoded, so other names must
  // already be fit for a query. A failed ASSERT leaves just this helper, not SetUp.
  void addPlayer(const std::string& name, std::int64_t chapter, std::int64_t best) {
    std::string encoded;
    for (const char c : name) encoded += c == ' ' ? std::string("%20") : std::string(1, c);
    ASSERT_EQ(get("/register?username=" + encoded).status, 200);
    ASSERT_EQ(get("/v2/updateData?username=" + encoded + "&newScore=" + std::to_string(best) +
                  "&newTotalScore=" + std::to_string(best) + "&newRespawns=1&chapterId=" + std::to_string(chapter))
                  .status,
              200);
  }

  // The answer through the router, as the server gives it; 404 for paths that are no page.
  HttpReply get(const std::string& target) {
    // Without a '?' the position is npos, so substr keeps the whole target as the path and the
    // query stays empty.
    const auto q = target.find('?');
    std::promise<HttpReply> answered;
    router.handle(target.substr(0, q), q == std::string::npos ? "" : target.substr(q + 1), "127.0.0.1",
                  RateLimiter::Clock::now(), [&answered](HttpReply reply) { answered.set_value(std::move(reply)); });
    // Blocks until the router has answered, because a store may answer later than handle()
    // returns. A request that is never answered would hang the test here.
    return answered.get_future().get();
  }

  // Members are built in this order: the service, pages and router take references to those above
  // them, so the store must come first.
  std::unique_ptr<ScoreStore> store = test::makeStore(GetParam());
  PromoCodeGenerator codes;
  ScoreService service{*store, codes};
  ChapterStyles styles = ChapterStyles::load(ZR_CATALOG);
  WebPages pages{*store, styles};
  // SetUp alone sends 304 requests from one address (152 players, two each) and expects 200 for
  // them, so these limits must not refuse any.
  RateLimiter general{0.0, 1.0};
  RateLimiter strict{0.0, 1.0};
  ApiRouter router{service, general, strict, 7, &pages};
};

TEST_P(WebPagesTest, BoardShowsTheTopHundredAndTheOwnRowBelowIt) {
  const HttpReply plain = get("/board/0");
  EXPECT_EQ(plain.status, 200);
  EXPECT_EQ(plain.contentType, "text/html; charset=utf-8");
  EXPECT_EQ(header(plain, "Content-Security-Policy"), "default-src 'self'");
  // The open-ended pattern matches both "row" and "row own", so it counts highlighted rows as
  // well.
  EXPECT_EQ(count(plain.body, "<tr class=\"row"), 100U);
  EXPECT_EQ(count(plain.body, " own"), 0U);
  EXPECT_NE(plain.body.find("data-rank=\"100\""), std::string::npos);
  EXPECT_EQ(plain.body.find("data-rank=\"101\""), std::string::npos);

  // The lookup ignores case and reads '+' as a space, so "ann+lee" finds "Ann Lee". Her best of 1
  // is below p150's 9850, which makes her rank 151 and adds one row to the 100.
  const HttpReply below = get("/board/0?player=ann+lee");
  EXPECT_EQ(count(below.body, "<tr class=\"row"), 101U);
  EXPECT_EQ(count(below.body, "class=\"row own\""), 1U);
  const auto own = below.body.find("class=\"row own\" id=\"own\" data-rank=\"151\"");
  ASSERT_NE(own, std::string::npos);
  EXPECT_GT(own, below.body.find("data-rank=\"100\"")) << "after the top 100, past the gap";
  EXPECT_NE(below.body.find("Ann Lee: rank 151, best 1"), std::string::npos);

  const HttpReply inside = get("/board/0?player=P7");
  EXPECT_EQ(count(inside.body, "<tr class=\"row"), 100U) << "highlighted in place, not repeated";
  EXPECT_NE(inside.body.find("class=\"row own\" id=\"own\" data-rank=\"7\""), std::string::npos);
}

TEST_P(WebPagesTest, NamesAreEscapedAndPercentEncodedInAddresses) {
  // The hostile name goes straight into boardHtml, so escaping is tested whatever names
  // registration accepts. It is also the placed row, which covers the player's own row.
  const std::vector<BoardRow> rows{{"<b onclick=\"x\">&'", 5}, {"Ann Lee", 4}};
  const std::string html = pages.boardHtml(0, rows, PlacedRow{1, rows[0]}, "<i>notice</i>");
  EXPECT_EQ(html.find("<b "), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  // The surrounding '>' and '</a>' pin the match to the link's text; the address below encodes the
  // same name differently.
  EXPECT_NE(html.find(">&lt;b onclick=&quot;x&quot;&gt;&amp;&#39;</a>"), std::string::npos);
  EXPECT_NE(html.find("href=\"/board/0?player=%3Cb%20onclick%3D%22x%22%3E%26%27\""), std::string::npos);
  EXPECT_NE(html.find("href=\"/board/0?player=Ann%20Lee\""), std::string::npos);
  EXPECT_NE(html.find("&lt;i&gt;notice&lt;/i&gt;"), std::string::npos);
}

TEST_P(WebPagesTest, IndexListsChaptersWithPlayersAndRefusalsAreClear) {
  const HttpReply index = get("/");
  EXPECT_EQ(index.status, 200);
  EXPECT_NE(index.body.find("<a href=\"/board/0\">Frostpeak</a>"), std::string::npos);
  // The closing quote keeps "/board/1" from matching longer numbers such as "/board/10".
  EXPECT_EQ(index.body.find("/board/1\""), std::string::npos) << "a chapter without players";
  EXPECT_EQ(index.body.find("/board/5\""), std::string::npos) << "the index lists the catalog's chapters";
  EXPECT_NE(get("/board/5").body.find("Chapter 5"), std::string::npos);

  EXPECT_EQ(get("/board/x").status, 404);
  EXPECT_EQ(get("/board/1000").status, 404);
  // A repeated or unknown parameter is a bad request, while a name that is unknown or malformed
  // still gets a page with a notice.
  EXPECT_EQ(get("/board/0?player=a&player=b").status, 400);
  EXPECT_EQ(get("/board/0?other=1").status, 400);
  EXPECT_EQ(get("/board/0?player=").status, 200) << "an empty search box is the plain board";
  EXPECT_NE(get("/board/0?player=Nobody").body.find("Nobody has no score here yet."), std::string::npos);
  EXPECT_NE(get("/board/0?player=bad-name").body.find("That is not a player name."), std::string::npos);
  EXPECT_EQ(get("/nowhere").status, 404);
}

TEST_P(WebPagesTest, ChapterLookComesFromTheCatalog) {
  const HttpReply css = get("/static/chapter-0.css");
  EXPECT_EQ(css.contentType, "text/css; charset=utf-8");
  EXPECT_NE(css.body.find("--primary:#3b6fa8;--secondary:#2a4f7a;--border:#e8f4ff;--backdrop:#1f2c54"),
            std::string::npos);
  EXPECT_NE(get("/static/board.css").body.find("image-rendering:pixelated"), std::string::npos);
  const HttpReply panel = get("/static/panel-0.png");
  EXPECT_EQ(panel.contentType, "image/png");
  EXPECT_EQ(panel.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const HttpReply font = get("/static/pixel.ttf");
  EXPECT_EQ(font.contentType, "font/ttf");
  // The explicit length is needed because the text starts with a zero byte and would otherwise be
  // empty. These are the bytes of 0x00010000, the version that opens a TrueType file.
  EXPECT_EQ(font.body.substr(0, 4), std::string("\0\1\0\0", 4));
  EXPECT_EQ(get("/static/panel-x.png").status, 404);

  // A catalog that cannot be read still yields usable styles: a numbered name and the default
  // colours.
  const ChapterStyles plain = ChapterStyles::load("/nonexistent/catalog.json");
  EXPECT_EQ(plain.style(0).name, "Chapter 0");
  EXPECT_EQ(plain.style(0).primary, ChapterStyle{}.primary);
}

INSTANTIATE_TEST_SUITE_P(Stores, WebPagesTest, ZR_ALL_STORES);

}  // namespace
}  // namespace zr
