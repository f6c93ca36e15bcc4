/*
 * Drives the level as a chain in which each step starts the next. part2Fun docks the robot and
 * shows the button, each accepted press runs WaterDown and waterStep, and the last water step
 * calls part3fun. That arms update, which watches the layers bar and hands over to exitSequence.
 * Counter, Clickblock and LevelcompleteCheck carry the state between steps. The tween callbacks
 * hold a Ref and test it again when they run, because its object may be gone by then.
 */
#include "game/levels/Level4Handler.h"

#include "game/interaction/PlayerController.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/BarFillOnClick.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

template <class T>
void removeComponent(GameObject& object) {
  if (T* c = object.getComponent<T>()) GameObject::destroy(*c);
}

void setHandleAnimating(const Ref<GameObject>& handle, bool on) {
  if (handle)
    if (Animator* animator = handle->getComponent<Animator>()) animator->setEnabled(on);
}

// Instance can be set and yet point to a destroyed controller, so both are tested here and callers
// need only check for null.
GamePlayHandler* gameplay() {
  GamePlayHandler* g = GamePlayHandler::Instance.get();
  return g && !g->isDestroyed() ? g : nullptr;
}

}  // namespace

// The static pointer shares ownership, so this object stays in memory after the scene drops it,
// until another controller is enabled or the pointer is reset.
void Level4Handler::onEnable() { Instnace = std::static_pointer_cast<Level4Handler>(sharedFromThis()); }

void Level4Handler::start() {
  // With Notuse set, the click bar keeps its own maxClicks and the three bars stay as they are.
  if (Notuse) return;
  shell::gameState().ForUI = true;
  if (BarFillOnClick* bar = BarFillOnClick::Instance.get(); bar && !bar->isDestroyed())
    bar->maxClicks = LevelCompleteValue;
  else
    logError(gameObject().name(), ": no click bar to set the number of steps of");
  if (GamePlayHandler* g = gameplay()) {
    setShown(g->CustomBar, true);
    setShown(g->DemoBar, false);
    setShown(g->Layersbar, false);
  }
}

// Switches the view first, so the layers, joystick and button change even when Player is missing;
// only the docking moves need it.
void Level4Handler::part2Fun() {
  setShown(DemoLayer, false);
  setShown(Mainlayer, true);
  setShown(Joystick, false);
  setShown(Levelbutton, true);
  if (GamePlayHandler* g = gameplay()) setShown(g->CustomBar, false);
  GameObject* player = Player.get();
  if (!player) {
    logError(gameObject().name(), ": no Player to take to the sink");
    return;
  }
  // Collider, body and controller go before the first tween, so that neither physics nor steering
  // pulls the robot off the tweened path.
  removeComponent<CapsuleCollider>(*player);
  removeComponent<Rigidbody>(*player);
  removeComponent<PlayerController>(*player);

  Transform& body = player->transform();
  const Ref<Level4Handler> self(this);
  // The moves overlap. The robot arrives after 0.5 s, then turns for 1 s while its next move takes
  // 0.5 s. The handle and the robot's last move therefore start at about 1 s, with the turn half
  // done, and the pointer shows at about 2.5 s, after the handle's 1.5 s bounce.
  tweens().moveLocal(body, Vec3(-23.356f, 1.556f, 17.223f), 0.5f).ease(Ease::Linear).onComplete([self] {
    Level4Handler* level = self.get();
    GameObject* p = level ? level->Player.get() : nullptr;
    if (!p) return;
    setShown(level->BubblesFX, false);
    tweens().rotateLocalTo(p->transform(), Vec3(-2.772f, 0.f, 1.786f), 1.f);
    tweens().moveLocal(p->transform(), Vec3(-24.123f, 1.594783f, 17.20452f), 0.5f).ease(Ease::Linear).onComplete([self] {
      Level4Handler* l = self.get();
      if (!l) return;
      if (GameObject* handle = l->Handler.get())
        tweens().moveLocal(handle->transform(), Vec3(163.419f, 18.922f, 104.8537f), 1.5f)
            .ease(Ease::OutBounce)
            .onComplete([self] {
              if (Level4Handler* again = self.get()) setShown(again->pointer, true);
            });
      if (GameObject* q = l->Player.get()) tweens().moveLocal(q->transform(), Vec3(-24.271f, 0.934f, 17.027f), 0.5f);
    });
  });
}

void Level4Handler::WaterDown() {
  if (Clickblock) return;
  // Counter starts at -1, so the first accepted press selects Layer_pos[0].
  Counter += 1;
  startRoutine(waterStep());
  // Setting the flag after startRoutine is in time, because waterStep clears it only after its two
  // waits.
  Clickblock = true;
}

// One step takes about 3 s: the handle animates alone for 1 s, then the sound and the 2 s water
// tween play. The second wait matches that tween, so the next press is taken when the water has
// settled.
Routine Level4Handler::waterStep() {
  setHandleAnimating(Handler, true);
  co_await waitRealSeconds(1.0);
  shell::playEffect(&SoundManager::SinkSound);
  if (GameObject* water = Waterlayer.get()) {
    // An index outside the list only logs an error and leaves the water where it is; the rest of
    // the step still plays.
    if (Counter >= 0 && static_cast<std::size_t>(Counter) < Layer_pos.size())
      tweens().moveLocalY(water->transform(), Layer_pos[Counter], 2.f).ease(Ease::Linear);
    else
      logError(gameObject().name(), ": no water height for step ", Counter, " of ", Layer_pos.size());
  }
  co_await waitRealSeconds(2.0);
  setHandleAnimating(Handler, false);
  Clickblock = false;
  logInfo("Before", Counter, Layer_pos.size());
  // True after the last height. With three heights the presses give Counter 0, 1 and 2, and only 2
  // + 1 equals the size of 3.
  if (Layer_pos.size() == static_cast<std::size_t>(Counter + 1)) {
    logInfo("After", Counter, Layer_pos.size());
    if (GameObject* button = Levelbutton.get()) {
      if (Button* b = button->getComponent<Button>()) b->setEnabled(false);
      button->setActive(false);
    }
    part3fun();
    // Blocks again what was unblocked a few lines up, so that WaterDown can't start a step beyond
    // the last height.
    Clickblock = true;
  }
}

// The bars, Part3 and Boxes are switched before the handle is checked, as they don't depend on it.
// The completion test is armed from the end of the handle's second move.
void Level4Handler::part3fun() {
  GameObject* handle = Handler.get();
  if (GamePlayHandler* g = gameplay()) {
    setShown(g->CustomBar, false);
    setShown(g->DemoBar, false);
    setShown(g->Layersbar, true);
  }
  for (const Ref<GameObject>& o : Part3) setShown(o, true);
  for (const Ref<GameObject>& o : Boxes) setShown(o, true);
  if (!handle) {
    logError(gameObject().name(), ": no Handler to move away");
    return;
  }
  const Ref<Level4Handler> self(this);
  tweens().moveLocal(handle->transform(), Vec3(163.452f, 19.431f, 105.565f), 0.5f).ease(Ease::Linear).onComplete([self] {
    Level4Handler* level = self.get();
    GameObject* h = level ? level->Handler.get() : nullptr;
    if (!h) return;
    tweens().moveLocal(h->transform(), Vec3(162.688f, 19.431f, 105.078f), 0.5f).ease(Ease::Linear).onComplete([self] {
      Level4Handler* l = self.get();
      if (!l) return;
      // ForUI, set in start, is held until here, 1 s into part 3, when the handle has made its
      // first two moves.
      shell::gameState().ForUI = false;
      if (GameObject* again = l->Handler.get())
        tweens().moveLocal(again->transform(), Vec3(162.61f, 18.833f, 105.006f), 0.5f);
      if (!l->Part3.empty())
        if (GameObject* first = l->Part3[0].get())
          tweens().moveLocal(first->transform(), Vec3(-23.20022f, 1.139993f, 18.83849f), 1.f);
      l->startRoutine(l->armCompletionTest());
    });
  });
}

// The 3 s wait outlasts the 1 s slide of Part3[0] that starts with it. A bar that fills during the
// wait is noticed by the first update after it.
Routine Level4Handler::armCompletionTest() {
  co_await waitSeconds(3.0);
  LevelcompleteCheck = true;
}

void Level4Handler::update() {
  if (!LevelcompleteCheck) return;
  GamePlayHandler* g = gameplay();
  GameObject* bar = g ? g->Layersbar.get() : nullptr;
  if (!bar || bar->transform().childCount() == 0) return;
  // The fill image must sit on the first child of Layersbar; without it the test returns and is
  // tried again on the next update.
  const Image* fill = bar->transform().child(0)->gameObject().getComponent<Image>();
  if (!fill || fill->fillAmount() < 0.9f) return;
  // Cleared before the closing steps, so that later updates can't start the exit sequence a second
  // time while the bar is still full.
  LevelcompleteCheck = false;
  if (GameObject* tool = MainPlayer.get()) {
    removeComponent<Rigidbody>(*tool);
    removeComponent<SmoothDrag3DObject>(*tool);
    removeComponent<BoxCollider>(*tool);
  }
  setShown(Mainlayer, false);
  if (SoundManager* sounds = shell::soundManager()) sounds->StopLoop();
  exitSequence();
}

// Moves Part3[0] sideways for 0.5 s, back past its start for another 0.5 s, then away with a turn
// for 1 s, so the level completes about 2 s after the bar test passes.
void Level4Handler::exitSequence() {
  GameObject* first = Part3.empty() ? nullptr : Part3[0].get();
  if (!first) {
    logError(gameObject().name(), ": no Part3[0] for the exit moves");
    return;
  }
  const Ref<Level4Handler> self(this);
  // The callbacks keep to this one object, whatever happens to the Part3 list meanwhile.
  const Ref<GameObject> moved(first);
  tweens().moveLocal(first->transform(), Vec3(-23.146f, 1.139993f, 18.83849f), 0.5f).ease(Ease::Linear).onComplete([self, moved] {
    if (!moved) return;
    tweens().moveLocal(moved->transform(), Vec3(-23.789f, 1.139993f, 18.83849f), 0.5f).ease(Ease::Linear).onComplete([self, moved] {
      if (!moved) return;
      tweens().rotateLocalTo(moved->transform(), Vec3(32.815f, -19.21f, 156.674f), 1.f);
      // The turn above lasts equally long, but completion hangs on this move alone.
      tweens().moveLocal(moved->transform(), Vec3(-23.909f, 1.854272f, 16.467f), 1.f).onComplete([self] {
        Level4Handler* level = self.get();
        if (!level) return;
        if (GamePlayHandler* g = gameplay())
          g->ShowLevelComplete();
        else
          logWarning(level->gameObject().name(), ": no gameplay controller to tell the level is complete");
        level->LevelcompleteCheck = false;
      });
    });
  });
}

}  // namespace spruce
