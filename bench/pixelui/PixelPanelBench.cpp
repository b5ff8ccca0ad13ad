/*
 * Compares two ways of filling the same panel texture: the block-based generator in PixelPanelUtil
 * and a local version that picks a colour for each pixel and writes it alone. The local version
 * sorts a pixel's coordinates into bands along each axis and chooses the colour from the pair of
 * bands. Both get the same options and size, and their pixels are compared before the slower path
 * is timed, so a change to the generator's picture must be repeated here.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelUtil.h"
#include "platform/render/Texture.h"

namespace zr {
namespace {

constexpr int panelWidth = 1080;
constexpr int panelHeight = 240;
constexpr int thickness = 10;

// The comparison: decides each pixel's colour from the column and row table and writes it alone.
Color32 pixelColour(const PixelPanelOptions& o, int x, int y, int w, int h, int b) {
  // Splits an axis into two bands of width b at each end and one middle band. With b = 10 and size
  // 1080: 0-9 is 0, 10-19 is 1, 20-1059 is 2, 1060-1069 is 3 and 1070-1079 is 4.
  const auto band = [b](int v, int size) {
    return v < b ? 0 : v < 2 * b ? 1 : v < size - 2 * b ? 2 : v < size - b ? 3 : 4;
  };
  const int column = band(x, w);
  const int row = band(y, h);
  const bool edgeColumn = column == 0 || column == 4;
  const bool stepColumn = column == 1 || column == 3;
  const bool edgeRow = row == 0 || row == 4;
  const bool stepRow = row == 1 || row == 3;
  Color c = o.primaryColor;
  // Cuts three blocks from each corner, such as (0,0), (0,1) and (1,0); block (1,1) then takes the
  // border colour, giving a stepped corner. The border test must precede the row 1 test, which
  // would otherwise claim that block.
  if ((edgeColumn && row != 2) || (edgeRow && column != 2))
    c = ColorUtil::transparent;
  else if ((edgeColumn && row == 2) || (edgeRow && column == 2) || (stepColumn && stepRow))
    c = o.borderColor;
  else if (row == 1 || (stepColumn && row == 2 && y < 3 * b))
    c = o.secondaryColor;
  return Color32::from(c);
}

std::shared_ptr<Texture> perPixelPanel(const PixelPanelOptions& o, int w, int h, int b) {
  auto texture = std::make_shared<Texture>(w, h);
  texture->setFilterMode(FilterMode::Point);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32 c = pixelColour(o, x, y, w, h, b);
      texture->setPixels(x, y, 1, 1, &c);
    }
  texture->apply();
  return texture;
}

void BM_BlockPanel(benchmark::State& state) {
  for (auto _ : state) {
    auto texture =
        PixelPanelUtil::generatePixelPanelTexture(ColorUtil::canBuyChapter, panelWidth, panelHeight, thickness);
    benchmark::DoNotOptimize(texture->pixels().data());
  }
}

void BM_PerPixelPanel(benchmark::State& state) {
  // Both must draw the same picture, or the comparison means nothing.
  const auto reference =
      PixelPanelUtil::generatePixelPanelTexture(ColorUtil::canBuyChapter, panelWidth, panelHeight, thickness);
  if (perPixelPanel(ColorUtil::canBuyChapter, panelWidth, panelHeight, thickness)->pixels() != reference->pixels()) {
    state.SkipWithError("per-pixel panel differs from the block panel");
    return;
  }
  for (auto _ : state) {
    auto texture = perPixelPanel(ColorUtil::canBuyChapter, panelWidth, panelHeight, thickness);
    benchmark::DoNotOptimize(texture->pixels().data());
  }
}

BENCHMARK(BM_BlockPanel)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PerPixelPanel)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zr
