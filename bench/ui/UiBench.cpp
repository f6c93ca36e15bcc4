// Cost of UI pointer queries on a screen-like canvas (a header, a grid of
// level cards with labels, a footer of buttons; about sixty graphics): one
// raycast, the forty probes the autoplay bot makes to find a control, and a
// frame of the event system whose pointer rests where it was.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void placed(GameObject& o, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.f)) {
  o.getComponent<RectTransform>()->place(anchor, size, position);
}

// A level-selection-like screen: background, header with title, 4 x 5 cards
// each with an image, a label and a star, and a footer of three buttons.
void buildScreen() {
  Canvas& canvas = createCanvas("Canvas");
  Image& back = createImage("Background", canvas.transform(), Vec4(0.9f));
  back.gameObject().getComponent<RectTransform>()->stretchToParent();
  Image& header = createImage("Header", canvas.transform());
  placed(header.gameObject(), Vec2(0.5f, 1.f), Vec2(1920.f, 160.f));
  createText("Title", header.transform(), "Levels");
  GameObject& grid = createUiObject("Grid", canvas.transform());
  placed(grid, Vec2(0.5f), Vec2(1500.f, 760.f));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) {
      const std::string name = "Card " + std::to_string(row * 5 + col);
      Button& card = createButton(name, grid.transform());
      placed(card.gameObject(), Vec2(0.f, 1.f), Vec2(260.f, 170.f), Vec2(150.f + 300.f * col, -100.f - 190.f * row));
      Image& picture = createImage("Picture", card.transform());
      picture.setRaycastTarget(false);
      createText("Label", card.transform(), name);
    }
  GameObject& footer = createUiObject("Footer", canvas.transform());
  placed(footer, Vec2(0.5f, 0.f), Vec2(1920.f, 120.f), Vec2(0.f, 60.f));
  for (int i = 0; i < 3; ++i) {
    Button& b = createButton("Footer button " + std::to_string(i), footer.transform());
    placed(b.gameObject(), Vec2(0.25f * (i + 1), 0.5f), Vec2(300.f, 90.f));
    createText("Label", b.transform(), "Go");
  }
}

class UiScreen {
 public:
  UiScreen() {
    Screen::setSize(kWidth, kHeight);
    events_ = &engine_.system<EventSystem>();
    buildScreen();
    engine_.frame(1.0 / 60.0);
  }
  Engine& engine() { return engine_; }
  EventSystem& events() { return *events_; }

 private:
  Engine engine_;
  EventSystem* events_ = nullptr;
};

void uiRaycast(benchmark::State& state) {
  UiScreen screen;
  const Vec2 point(kWidth * 0.3f, kHeight * 0.55f);
  for (auto _ : state) benchmark::DoNotOptimize(screen.events().raycastUi(point));
}

// The bot's way of finding where a control can be pressed: probe a grid of points.
void uiProbeGrid(benchmark::State& state) {
  UiScreen screen;
  for (auto _ : state)
    for (int i = 0; i < 40; ++i) {
      const Vec2 p(kWidth * (0.05f + 0.9f * static_cast<float>(i % 8) / 7.f),
                   kHeight * (0.1f + 0.8f * static_cast<float>(i / 8) / 4.f));
      benchmark::DoNotOptimize(screen.events().uiHandlerAt(p));
    }
  state.SetItemsProcessed(state.iterations() * 40);
}

// A whole engine frame over the screen with the pointer at rest over a card.
void uiFramePointerAtRest(benchmark::State& state) {
  UiScreen screen;
  InputEvent e;
  e.type = InputEventType::Move;
  e.x = kWidth * 0.3f;
  e.y = kHeight * 0.55f;
  screen.engine().system<Input>().queue(e);
  screen.engine().frame(1.0 / 60.0);
  for (auto _ : state) screen.engine().frame(1.0 / 60.0);
}

BENCHMARK(uiRaycast);
BENCHMARK(uiProbeGrid);
BENCHMARK(uiFramePointerAtRest);

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
