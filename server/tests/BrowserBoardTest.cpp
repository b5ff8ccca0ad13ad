// The public boards in real headless Chromium against the real server: layout at a phone's and
// a desktop's width, the pixel font, the chapter colours probed on the rows, escaping and the
// player's own row below the top 100. Screenshots are kept in the build folder for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HeadlessChromium.h"
#include "HttpTestClient.h"
#include "ServerProcess.h"
#include "platform/assets/PngIo.h"

namespace zr::test {
namespace {

struct Rgb {
  int r, g, b;
};

// Chapter 0 of the catalog: panel fill, shade band and frame.
constexpr Rgb primary{0x3b, 0x6f, 0xa8};
// The colours must match chapter 0 in the catalog the server is started with, since the probes
// compare rendered pixels with them.
constexpr Rgb secondary{0x2a, 0x4f, 0x7a};
constexpr Rgb border{0xe8, 0xf4, 0xff};

::testing::AssertionResult near(const Texture& shot, int x, int y, Rgb want) {
  // Callers count y from the top, as the browser does, while pixel() counts from the bottom: in a
  // shot 740 high, y 0 reads row 739. A channel may be off by 8, so a wanted 59 accepts 51 to 67.
  const Color32 got = shot.pixel(x, shot.height() - 1 - y);
  if (std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g)
                                       << "," << int(got.b);
}

Texture keep(const std::string& png, const std::string& name) {
  const std::string path = std::string(ZR_SCREENSHOT_DIR) + "/" + name;
  // The unnamed stream closes at the end of this statement, so the PNG is complete on disk before
  // loadPng() reads it back.
  std::ofstream(path, std::ios::binary) << png;
  auto texture = loadPng(path);
  if (!texture) throw std::runtime_error("unreadable screenshot " + path);
  return *texture;
}

class BrowserBoardTest : public ::testing::Test {
 protected:
  // One server serves the whole suite because filling it takes 300 requests and the tests only
  // read from it. The zero limits let that many through from one address.
  static void SetUpTestSuite() {
    server = new ServerProcess(ZR_SERVER_BINARY, {"--db", ":memory:", "--rate-limit", "0", "--strict-rate-limit", "0",
                                                  "--catalog", ZR_CATALOG});
    // ASSERT_EQ needs a function that returns void, and a failure in here leaves only this lambda.
    const auto add = [](const std::string& encoded, int best) {
      ASSERT_EQ(httpGet(server->port(), "/register?username=" + encoded).status, 200);
      ASSERT_EQ(httpGet(server->port(), "/v2/updateData?username=" + encoded + "&newScore=" + std::to_string(best) +
                                            "&newTotalScore=" + std::to_string(best) + "&newRespawns=1&chapterId=0")
                    .status,
                200);
    };
    // 150 players; "pilot N" has 10,000 - 10 N, so pilot 140 is rank 140, outside the top 100.
    for (int i = 1; i <= 149; ++i) add("pilot%20" + std::to_string(i), 10000 - 10 * i);
    // The words of an img tag without its punctuation; 8,500 points make it rank 150.
    add("img%20src%20x%20onerror%20alert%201", 10000 - 10 * 150);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    // A skip in SetUp() also keeps the test body from running, so the tests can use find() without
    // checking it.
    if (HeadlessChromium::find().empty()) GTEST_SKIP() << "no chromium on PATH (scripts/install-deps installs it)";
  }

  static ServerProcess* server;
};

ServerProcess* BrowserBoardTest::server = nullptr;

TEST_F(BrowserBoardTest, ABoardOf150ReadsAtPhoneAndDesktopWidthInTheChapterColours) {
  for (const auto& [width, height] : {std::pair{360, 740}, std::pair{1280, 800}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    HeadlessChromium browser(HeadlessChromium::find());
    browser.viewport(width, height);
    browser.open(server->url() + "/board/0?player=pilot%20140");

    // check() can also answer true when no matching face is declared, so the second half asks for
    // a face of that family that has loaded.
    EXPECT_TRUE(
        browser.evaluate("document.fonts.check('16px \"Zephyrun Pixel\"') && "
                         "[...document.fonts].some(f => f.family.includes('Zephyrun') && f.status == 'loaded')"))
        << "the pixel font loaded";
    EXPECT_LE(browser.evaluate("document.documentElement.scrollWidth").get<int>(), width) << "no sideways scroll";
    EXPECT_EQ(browser.evaluate("getComputedStyle(document.querySelector('.panel')).imageRendering"), "pixelated");
    // The top 100 rows plus the player's own row for rank 140.
    EXPECT_EQ(browser.evaluate("document.querySelectorAll('tr.row').length"), 101);

    // Row probes at the left padding of the rank cell: odd rows show the fill, even the shade.
    const auto rows = browser.evaluate(
        "[1, 2].map(r => { const b = document.querySelector(`tr[data-rank=\"${r}\"]`).getBoundingClientRect();"
        " return [Math.round(b.left + 2), Math.round(b.top + b.height / 2)]; })");
    // The probe positions are relative to the viewport, so this shot must come before the scroll
    // below. viewport() sets a scale of 1, which makes a CSS pixel one image pixel.
    const Texture top = keep(browser.screenshot(), "board-" + std::to_string(width) + "-top.png");
    EXPECT_TRUE(near(top, rows[0][0], rows[0][1], primary));
    EXPECT_TRUE(near(top, rows[1][0], rows[1][1], secondary));

    // The script scrolls before it measures, or the position would belong to the old scroll
    // offset.
    const auto own = browser.evaluate(
        "(() => { const row = document.getElementById('own'); row.scrollIntoView({block: 'center'});"
        " const b = row.getBoundingClientRect();"
        " return [Math.round(b.left + 2), Math.round(b.top + b.height / 2), row.dataset.rank,"
        " row.querySelector('.name').textContent]; })()");
    const Texture below = keep(browser.screenshot(), "board-" + std::to_string(width) + "-own.png");
    EXPECT_EQ(own[2], "140");
    EXPECT_EQ(own[3], "pilot 140");
    EXPECT_TRUE(near(below, own[0], own[1], border)) << "the own row is highlighted";
  }
}

TEST_F(BrowserBoardTest, HtmlLikeNamesStayTextAndLinksArePercentEncoded) {
  HeadlessChromium browser(HeadlessChromium::find());
  browser.viewport(1280, 800);
  browser.open(server->url() + "/board/0?player=img+src+x+onerror+alert+1");
  // No img element shows that the name stayed text, and no script element that the page needs
  // none.
  EXPECT_EQ(browser.evaluate("document.querySelectorAll('main img, script').length"), 0);
  EXPECT_EQ(browser.evaluate("document.querySelector('#own .name').textContent"), "img src x onerror alert 1");
  EXPECT_EQ(browser.evaluate("document.querySelector('#own .name a').getAttribute('href')"),
            "/board/0?player=img%20src%20x%20onerror%20alert%201");

  // The search box works without script and lands on the player's row.
  browser.open(server->url() + "/board/0");
  // The timer delays the submit until this script has returned true. Submitting directly could
  // replace the page before the browser has answered evaluate().
  browser.evaluate(
      "document.querySelector('input[name=player]').value = 'Pilot 7';"
      " setTimeout(() => document.querySelector('form').submit(), 0); true");
  browser.waitForLoad();
  // A form encodes a space as plus, unlike the links above. The capital P still finds "pilot 7",
  // whose 9,930 points give rank 7.
  EXPECT_EQ(browser.evaluate("location.search"), "?player=Pilot+7");
  EXPECT_EQ(browser.evaluate("document.getElementById('own').dataset.rank"), "7");
}

TEST_F(BrowserBoardTest, TheIndexLinksTheChaptersWithPlayers) {
  HeadlessChromium browser(HeadlessChromium::find());
  browser.viewport(360, 740);
  browser.open(server->url() + "/");
  // Only chapter 0 received uploads, so the index has a single link.
  EXPECT_EQ(browser.evaluate("[...document.querySelectorAll('.chapters a')].map(a => a.textContent + ' ' + "
                             "a.getAttribute('href'))"),
            nlohmann::json::array({"Frostpeak /board/0"}));
  keep(browser.screenshot(), "index-360.png");
}

}  // namespace
}  // namespace zr::test
