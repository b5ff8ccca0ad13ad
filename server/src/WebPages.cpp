/*
 * Turns store answers into complete HTML pages and serves the stylesheets, panel pictures and font
 * they link to. handle() picks by path: the index asks the store about all chapters at once and
 * lets the last answer build the page, while a board asks for the rows first and then, if a valid
 * name was given, for that player. The store callbacks capture this object, so it must outlive the
 * requests still waiting. Colours travel apart from the markup: a scoreboard page links a chapter
 * stylesheet whose custom properties the shared sheet reads.
 */
#include "WebPages.h"

#include <memory>
#include <mutex>
#include <vector>

#include "HtmlText.h"
#include "PixelFont.h"
#include "PixelPng.h"
#include "QueryParams.h"
#include "Validation.h"

namespace zr {

namespace {

constexpr std::string_view boardPrefix = "/board/";
constexpr std::string_view staticPrefix = "/static/";

// The shared look: the game's pixel font at whole multiples of its 8-pixel em, a pixel panel
// drawn from a tiny picture scaled without smoothing, and one column that fits a 360 px phone.
constexpr std::string_view boardCss =
    R"css(@font-face{font-family:"Zephyrun Pixel";src:url(/static/pixel.ttf) format("truetype");font-display:block}
*{box-sizing:border-box}
html{image-rendering:pixelated;-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;padding:8px 4px;min-height:100vh;background:var(--backdrop,#161b2b);color:var(--border,#e8ecf4);font:16px/24px "Zephyrun Pixel",monospace;-webkit-font-smoothing:none;overflow-wrap:anywhere}
a{color:inherit}
.panel{max-width:640px;margin:0 auto 8px;padding:4px 8px 8px;border:12px solid transparent;border-image:var(--panel) 2 fill/12px stretch;image-rendering:pixelated}
h1{margin:0 0 8px;font-size:32px;line-height:40px;font-weight:normal}
p{margin:0 0 8px}
table{width:100%;border-collapse:collapse}
th,td{padding:0 4px;text-align:left;font-weight:normal;vertical-align:top}
th{border-bottom:4px solid var(--border,#e8ecf4)}
.rank,.score{width:1%;white-space:nowrap}
.score{text-align:right}
.name{word-break:break-all}
td a{text-decoration:none}
td a:hover,td a:focus{text-decoration:underline}
tbody tr:nth-child(even){background:var(--secondary,#2b3650)}
tr.own,tbody tr.own:nth-child(even){background:var(--border,#e8ecf4);color:var(--primary,#3b4a6b)}
.gap td{text-align:center}
form{display:flex;flex-wrap:wrap;gap:8px}
input,button{font:inherit;color:var(--primary,#3b4a6b);background:var(--border,#e8ecf4);border:4px solid var(--secondary,#2b3650);padding:0 4px;min-width:0}
input{flex:1 1 10em}
ul{margin:0;padding:0;list-style:none}
li{margin:0 0 8px}
)css";

HttpReply file(std::string body, std::string type) {
  HttpReply reply;
  reply.body = std::move(body);
  reply.contentType = std::move(type);
  reply.cacheControl = "public, max-age=3600";
  return reply;
}

HttpReply page(int status, std::string html) {
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(html);
  reply.contentType = "text/html; charset=utf-8";
  // With only same-origin sources allowed and inline styles blocked, colours have to come from
  // files under /static/ and not from style attributes.
  reply.headers.emplace_back("Content-Security-Policy", "default-src 'self'");
  reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
  return reply;
}

// The title is escaped here, so callers pass plain text, but the sheet path goes in as it is.
std::string pageHead(const std::string& title, std::string_view chapterSheet) {
  std::string html =
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>" +
      escapeHtml(title) + "</title><link rel=\"stylesheet\" href=\"/static/board.css\">";
  if (!chapterSheet.empty()) html += "<link rel=\"stylesheet\" href=\"" + std::string(chapterSheet) + "\">";
  return html + "</head>\n";
}

// A 6 x 6 pixel panel for a nine-slice border: frame, fill and the shade band above the bottom
// frame, with the corner pixels left out as in the game's panels.
std::string panelPng(const ChapterStyle& style) {
  // Drops the leading # and appends full opacity: "#3b4a6b" becomes 0x3b4a6bff. Text that starts
  // with no hexadecimal digit makes stoul throw.
  const auto rgba = [](const std::string& hex) {
    return static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16)) << 8 | 0xFFu;
  };
  const std::uint32_t clear = 0, frame = rgba(style.border), fill = rgba(style.primary), shade = rgba(style.secondary);
  // Pixels lie row by row, so x, y is at y * 6 + x. The shared sheet cuts 2 pixels off each side
  // and draws them 12 wide, six times their size.
  std::vector<std::uint32_t> pixels(36, fill);
  for (int i = 0; i < 6; ++i) {
    pixels[static_cast<std::size_t>(i)] = frame;
    pixels[static_cast<std::size_t>(30 + i)] = frame;
    pixels[static_cast<std::size_t>(i * 6)] = frame;
    pixels[static_cast<std::size_t>(i * 6 + 5)] = frame;
  }
  for (int x = 1; x < 5; ++x) pixels[static_cast<std::size_t>(24 + x)] = shade;
  // The corners come last because the frame loop has painted them.
  for (const int corner : {0, 5, 30, 35}) pixels[static_cast<std::size_t>(corner)] = clear;
  return encodePng(6, 6, pixels);
}

// For chapter 7 the panel address is /static/panel-7.png, which asset() answers in turn. The
// style's colours are pasted in as they stand, so they must be valid CSS values.
std::string chapterCss(std::int64_t chapterId, const ChapterStyle& style) {
  return ":root{--primary:" + style.primary + ";--secondary:" + style.secondary + ";--border:" + style.border +
         ";--backdrop:" + style.background + ";--panel:url(/static/panel-" + std::to_string(chapterId) + ".png)}\n";
}

// The name is percent-encoded for the query and the whole link is then escaped for the attribute;
// the visible name needs only the escaping. The own row carries the id that the line above the
// table links to, so a page may hold just one.
std::string row(std::int64_t chapterId, std::int64_t rank, const BoardRow& entry, bool own) {
  const std::string link = "/board/" + std::to_string(chapterId) + "?player=" + percentEncode(entry.username);
  return std::string("<tr class=\"row") + (own ? " own\" id=\"own" : "") + "\" data-rank=\"" + std::to_string(rank) +
         "\"><td class=\"rank\">" + std::to_string(rank) + ".</td><td class=\"name\"><a href=\"" + escapeHtml(link) +
         "\">" + escapeHtml(entry.username) + "</a></td><td class=\"score\">" + std::to_string(entry.best) +
         "</td></tr>\n";
}

HttpReply unavailable() {
  HttpReply reply =
      page(503, "<!doctype html>\n<title>Try again</title><p>The scoreboard is not available just now.</p>\n");
  reply.retryAfterSeconds = 1;
  return reply;
}

}  // namespace

WebPages::WebPages(ScoreStore& store, const ChapterStyles& styles) : store(store), styles(styles) {}

// A true means the answer goes through respond, now or later; a false means respond was not
// called, so the caller can still answer. A bad chapter under /board/ counts as handled, because
// board() replies with its own 404, but an unknown name under /static/ does not.
bool WebPages::handle(std::string_view path, std::string_view rawQuery, const Respond& respond) const {
  if (path == "/") {
    const auto query = QueryParams::parse(rawQuery, {});
    if (!query.ok) {
      respond(page(400, query.error));
    } else {
      index(respond);
    }
    return true;
  }
  if (path.starts_with(boardPrefix)) {
    board(path.substr(boardPrefix.size()), rawQuery, respond);
    return true;
  }
  if (path.starts_with(staticPrefix)) {
    auto file = asset(path.substr(staticPrefix.size()));
    if (!file) return false;
    respond(std::move(*file));
    return true;
  }
  return false;
}

std::optional<HttpReply> WebPages::asset(std::string_view name) const {
  if (name == "board.css") return file(std::string(boardCss), "text/css; charset=utf-8");
  if (name == "pixel.ttf") return file(std::string(pixelFontFile()), "font/ttf");
  // For "chapter-12.css" the digits are 14 - 8 - 4 = 2 characters from position 8. A prefix and
  // its suffix cannot overlap in a name, as one ends in a dash and the other starts with a dot, so
  // the subtraction cannot wrap.
  for (const auto& [prefix, suffix] : {std::pair<std::string_view, std::string_view>{"chapter-", ".css"},
                                       std::pair<std::string_view, std::string_view>{"panel-", ".png"}}) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    const auto id =
        parseDecimal(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), ApiLimits::maxChapterId);
    if (!id) return std::nullopt;
    const ChapterStyle style = styles.style(*id);
    return suffix == ".css" ? file(chapterCss(*id, style), "text/css; charset=utf-8")
                            : file(panelPng(style), "image/png");
  }
  return std::nullopt;
}

void WebPages::index(const Respond& respond) const {
  std::vector<std::int64_t> ids = styles.chapterIds();
  if (ids.empty()) {
    // The fallback also guarantees at least one query; with none, no callback would run and the
    // request would get no answer.
    for (std::int64_t id = 0; id < 10; ++id) ids.push_back(id);
  }
  // One look at each chapter's first row; the page goes out when the last answer is in.
  struct Gathered {
    std::mutex mutex;
    std::size_t waiting = 0;
    bool failed = false;
    std::vector<bool> hasPlayers;
  };
  auto gathered = std::make_shared<Gathered>();
  // The full count is set before the first query, so an answer that arrives during the loop cannot
  // bring it to zero early.
  gathered->waiting = ids.size();
  gathered->hasPlayers.assign(ids.size(), false);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    store.scoreboard(ids[i], 1,
                     [this, ids, i, gathered, respond](StoreResult<std::shared_ptr<const std::vector<BoardRow>>> rows) {
                       {
                         // Answers may come on different threads, and a vector of bool packs its
                         // flags into shared words, so even writes for different chapters need the
                         // lock. Counting down under it lets exactly one callback see zero and go
                         // on.
                         const std::lock_guard lock(gathered->mutex);
                         gathered->failed = gathered->failed || !rows.ok();
                         gathered->hasPlayers[i] = rows.ok() && rows.value() && !rows.value()->empty();
                         if (--gathered->waiting > 0) return;
                       }
                       // The last callback reads without the lock, since no other one touches the
                       // results any more. One failed chapter fails the page, so a chapter is not
                       // silently left out.
                       if (gathered->failed) {
                         respond(unavailable());
                         return;
                       }
                       std::string html = pageHead("Zephyrun scoreboards", "/static/chapter-0.css") +
                                          "<body><main class=\"panel\"><h1>Scoreboards</h1>\n<ul class=\"chapters\">\n";
                       bool any = false;
                       for (std::size_t k = 0; k < ids.size(); ++k) {
                         if (!gathered->hasPlayers[k]) continue;
                         any = true;
                         html += "<li><a href=\"/board/" + std::to_string(ids[k]) + "\">" +
                                 escapeHtml(styles.style(ids[k]).name) + "</a></li>\n";
                       }
                       html += "</ul>\n";
                       if (!any) html += "<p>No scores yet.</p>\n";
                       respond(page(200, html + "</main></body></html>\n"));
                     });
  }
}

// Ranks are counted from the position, so rows must start at rank 1 and be in order. The notice is
// plain text and is escaped here.
std::string WebPages::boardHtml(std::int64_t chapterId, const std::vector<BoardRow>& rows,
                                const std::optional<PlacedRow>& own, std::string_view notice) const {
  const ChapterStyle style = styles.style(chapterId);
  const std::string id = std::to_string(chapterId);
  std::string html = pageHead(style.name + " - Zephyrun scoreboard", "/static/chapter-" + id + ".css") +
                     "<body><main class=\"panel\"><h1>" + escapeHtml(style.name) + "</h1>\n";
  if (!notice.empty()) html += "<p class=\"notice\">" + escapeHtml(notice) + "</p>\n";
  if (own) {
    html += "<p class=\"you\"><a href=\"#own\">" + escapeHtml(own->row.username) + ": rank " +
            std::to_string(own->rank) + ", best " + std::to_string(own->row.best) + "</a></p>\n";
  }
  html +=
      "<table class=\"board\"><thead><tr><th class=\"rank\">Rank</th><th class=\"name\">Name</th>"
      "<th class=\"score\">Best</th></tr></thead><tbody>\n";
  std::int64_t rank = 0;
  for (const auto& entry : rows) {
    ++rank;
    html += row(chapterId, rank, entry, own && own->rank == rank);
  }
  // With 100 rows listed, a player at rank 7 was already marked in the loop, while one at rank 250
  // gets a gap row and an extra row. The two cases exclude each other, which keeps the own id
  // unique.
  if (own && own->rank > rank) {
    html += "<tr class=\"gap\"><td colspan=\"3\">...</td></tr>\n" + row(chapterId, own->rank, own->row, true);
  }
  html +=
      "</tbody></table></main>\n<section class=\"panel\"><form method=\"get\" action=\"/board/" + id +
      "\"><input name=\"player\" maxlength=\"49\" aria-label=\"Player name\" placeholder=\"Player name\"" +
      (own ? " value=\"" + escapeHtml(own->row.username) + "\"" : std::string()) +
      "><button type=\"submit\">Find</button></form>\n<p><a href=\"/\">All chapters</a></p></section></body></html>\n";
  return html;
}

void WebPages::board(std::string_view chapterText, std::string_view rawQuery, const Respond& respond) const {
  const auto chapterId = parseDecimal(chapterText, ApiLimits::maxChapterId);
  if (!chapterId) {
    respond(page(404, "no such chapter"));
    return;
  }
  // An empty search box submits "player=": that is the plain board.
  const bool withPlayer = !rawQuery.empty() && rawQuery != "player=";
  // Without a name an empty query is parsed in place of the typed one, so the bare "player="
  // cannot turn into an error.
  const auto query = withPlayer ? QueryParams::parse(rawQuery, {"player"}) : QueryParams::parse({}, {});
  if (!query.ok) {
    respond(page(400, query.error));
    return;
  }
  const std::string name(QueryParams::value(query, "player"));
  // A malformed name does not fail the page: the plain board appears with a notice and the store
  // is not asked for the player.
  const bool lookUp = withPlayer && isValidUsername(name);
  const std::string notice = withPlayer && !lookUp ? "That is not a player name." : "";
  const std::int64_t id = *chapterId;
  store.scoreboard(
      id, boardSize,
      [this, id, name, lookUp, notice, respond](StoreResult<std::shared_ptr<const std::vector<BoardRow>>> rows) {
        if (!rows.ok()) {
          respond(unavailable());
          return;
        }
        if (!lookUp) {
          respond(page(200, boardHtml(id, *rows.value(), std::nullopt, notice)));
          return;
        }
        // The second query starts only after the first succeeded. Moving the shared pointer into
        // the callback keeps the row list alive without copying it.
        store.playerRow(
            name, id,
            [this, id, name, rows = std::move(rows.value()), respond](StoreResult<std::optional<PlacedRow>> own) {
              if (!own.ok()) {
                respond(unavailable());
                return;
              }
              const std::string missing = own.value() ? "" : name + " has no score here yet.";
              respond(page(200, boardHtml(id, *rows, own.value(), missing)));
            });
      });
}

}  // namespace zr
