#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "app/AdOverlayPainter.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePlayHandler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixer.h"
#include "platform/input/SdlInputFeed.h"
#include "platform/render/Screen.h"
#include "platform/gpu/OverlayHooks.h"
#include "platform/gpu/TrivialFrame.h"
#include "platform/sdk/ads/AdsRuntime.h"

namespace spruce {

namespace {
// The program's start as near as it can see it: its static objects are made once its libraries are loaded.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();
// A long stall (a dragged window, a breakpoint) must not fling the game ahead.
constexpr double kLongestFrame = 0.1;
// Without vsync, frames are paced to this rather than spinning the CPU.
constexpr double kPacedFrame = 1.0 / 60.0;

// FILE.png with S put in: FILE-S.png.
std::string numberedPath(const std::string& path, const std::string& seconds) {
  const std::string png = ".png";
  const bool hasExtension = path.size() > png.size() && path.compare(path.size() - png.size(), png.size(), png) == 0;
  return (hasExtension ? path.substr(0, path.size() - png.size()) : path) + "-" + seconds + png;
}
}  // namespace

std::unique_ptr<WindowRunner> WindowRunner::open(GameSession& session, std::string& error) {
  const Options& o = session.options();
  std::unique_ptr<WindowRunner> r(new WindowRunner(session));
  // Headless drawing needs no display: SDL's offscreen driver renders through EGL.
  if (o.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches and the mouse are told apart here, so SDL should not dress one up as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  GlWindowSettings settings;
  settings.width = o.screenWidth;
  settings.height = o.screenHeight;
  settings.hidden = o.headless;
  settings.resizable = !o.headless;
  settings.fullscreen = o.fullscreen;
  settings.vsync = !o.headless;
  if (o.gles) settings.api = GraphicsApi::Es;
  r->window_ = GlWindow::open(settings, error);
  if (!r->window_) return nullptr;
  logInfo(r->window_->description());
  RendererSettings rendering;
  if (!o.fontPath.empty()) rendering.fontPath = o.fontPath;
  r->renderer_ = std::make_unique<Renderer>(rendering);
  if (!r->renderer_->ok()) {
    error = "the renderer cannot start: " + r->renderer_->error();
    return nullptr;
  }
  r->renderer_->overlay().setVisible(o.overlay);
  r->shots_ = o.screenshotTimes;
  std::sort(r->shots_.begin(), r->shots_.end(),
            [](const Options::ShotTime& a, const Options::ShotTime& b) { return a.seconds < b.seconds; });
  r->renderer_->setTopLayer(
      [](UiRenderer& ui) {
        if (const auto* ads = Engine::current().findSystem<ads::AdsRuntime>()) paintAdOverlay(*ads, ui);
      },
      [] {
        const auto* ads = Engine::current().findSystem<ads::AdsRuntime>();
        return ads && adOverlayCoversScreen(*ads);
      });
  OverlayHooks::level = [] {
    const auto& gameplay = GamePlayHandler::Instance;
    return gameplay && !gameplay->isDestroyed() ? std::to_string(gameplay->CurrentLevel + 1) : std::string("-");
  };
  OverlayHooks::inputBlocked = [] { return GameManager::Instance()->ForUI; };
  session.engine().system<RenderSystem>().attach(r->renderer_.get());
  return r;
}

WindowRunner::~WindowRunner() {
  // The window's video stops with it: the audio must have finished starting by then.
  if (audio_) audio_->waitForDevice(session_.engine().time().unscaledTime);
  session_.engine().system<RenderSystem>().attach(nullptr);
}

void WindowRunner::frame(double seconds) {
  Engine& engine = session_.engine();
  if (!session_.options().frameStats) {
    engine.frame(seconds);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::string scene = engine.scenes().activeScene().name();
  engine.frame(seconds);
  gl::Finish();  // the drawing, not only the commands for it
  const auto end = std::chrono::steady_clock::now();
  if (stats_.empty()) stats_.setFirstFrame(std::chrono::duration<double, std::milli>(end - kProgramStart).count());
  stats_.add(scene, std::chrono::duration<double, std::milli>(end - start).count());
}

int WindowRunner::run(const std::function<bool()>& stop) {
  int status = headless() ? runHeadless(stop) : runWindowed(stop);
  // Without --at, the frame the run ended on.
  if (status == 0 && shots_.empty() && !session_.options().screenshotFile.empty() &&
      !saveScreenshot(session_.options().screenshotFile))
    status = 1;
  if (!stats_.empty()) {
    measureTrivialFrames();
    std::printf("%s", stats_.report().c_str());
  }
  return status;
}

void WindowRunner::measureTrivialFrames() {
  const auto image = trivialFrameImage();
  // The first one uploads the image and builds its shader, as a scene's first frame does; it is not counted.
  for (int i = 0; i <= kTrivialFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    renderer_->renderTrivialFrame(image);
    gl::Finish();
    const auto end = std::chrono::steady_clock::now();
    if (i > 0) stats_.addTrivial(std::chrono::duration<double, std::milli>(end - start).count());
  }
}

int WindowRunner::runHeadless(const std::function<bool()>& stop) {
  Engine& engine = session_.engine();
  Screen::setSize(session_.options().screenWidth, session_.options().screenHeight);
  while (!engine.quitRequested() && !stop() && !session_.reachedLimit()) {
    frame(kHeadlessFrameSeconds);
    if (!takeDueScreenshots()) return 1;
  }
  return 0;
}

int WindowRunner::runWindowed(const std::function<bool()>& stop) {
  Engine& engine = session_.engine();
  auto mixer = openDeviceMixerAside();
  audio_ = mixer.get();
  engine.system<AudioSystem>().setMixer(std::move(mixer));
  SdlInputFeed feed(session_.input(), {session_.options().mouseTouch});
  using Clock = std::chrono::steady_clock;
  const bool paced = !window_->vsync();
  const auto pacedFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kPacedFrame));
  // The first frame is not held back: it steps a paced frame's time at once.
  Clock::time_point last = Clock::now() - (paced ? pacedFrame : Clock::duration::zero());
  while (!engine.quitRequested() && !stop() && !session_.reachedLimit()) {
    if (paced) std::this_thread::sleep_until(last + pacedFrame);
    const Clock::time_point now = Clock::now();
    const double seconds = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
    last = now;
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    window_->windowSize(pointsW, pointsH);
    window_->drawableSize(pixelsW, pixelsH);
    if (pixelsW > 0 && pixelsH > 0 && (pixelsW != Screen::width() || pixelsH != Screen::height())) {
      Screen::setSize(pixelsW, pixelsH);
      engine.system<ads::AdsRuntime>().setScreen({static_cast<float>(pixelsW), static_cast<float>(pixelsH), 1.f});
    }
    feed.setGeometry({static_cast<float>(pointsW), static_cast<float>(pointsH)},
                     {static_cast<float>(pixelsW), static_cast<float>(pixelsH)});
    // Everything that happened since the last frame belongs to the one about to run.
    const double frameTime = engine.time().unscaledTime + seconds;
    SDL_Event event;
    while (SDL_PollEvent(&event)) feed.handle(event, frameTime);
    frame(seconds);

    const Input& input = session_.input();
    if (input.keyDown(Key::F3)) renderer_->overlay().toggle();
    if (input.keyDown(Key::F12)) saveTimestampedScreenshot();
    if (!takeDueScreenshots()) return 1;
    renderer_->present(pixelsW, pixelsH);
    window_->swap();
  }
  return 0;
}

bool WindowRunner::takeDueScreenshots() {
  const double clock = session_.engine().time().unscaledTime;
  const bool several = shots_.size() > 1;
  for (; nextShot_ < shots_.size() && shots_[nextShot_].seconds <= clock + 1e-9; ++nextShot_) {
    const std::string& file = session_.options().screenshotFile;
    if (!saveScreenshot(several ? numberedPath(file, shots_[nextShot_].text) : file)) return false;
  }
  return true;
}

bool WindowRunner::saveScreenshot(const std::string& path) {
  std::string error;
  if (!writePng(path, renderer_->readFrame(), error)) {
    logError("--screenshot: ", error);
    return false;
  }
  logInfo("screenshot saved to ", path);
  return true;
}

void WindowRunner::saveTimestampedScreenshot() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S", &local);
  const std::string file = std::string(name) + "-" + std::to_string(1000 + millis).substr(1) + ".png";
  // A failed F12 shot is reported and the game goes on.
  saveScreenshot((session_.dataDirectory() / file).string());
}

}  // namespace spruce
