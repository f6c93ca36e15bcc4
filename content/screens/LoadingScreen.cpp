/*
 * Lays out the screen that Loading drives: a stretched background first, so that it draws behind
 * the rest, then the title, bar, counter and notice. The widgets belong to the canvas, while
 * Loading sits on an object of its own and reaches them through the fields filled here. The bar
 * starts empty, the counter blank and the notice hidden, so what changes later is up to Loading.
 */
#include "content/screens/LoadingScreen.h"

#include "content/screens/Orientation.h"
#include "content/screens/ScreenKit.h"
#include "game/ads/CustomBannern.h"
#include "game/shell/Loading.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

void buildLoadingScreen(Scene&) {
  createMainCamera(Vec3(0.f, 0.f, -10.f), Vec3(0.f));
  createSoundManager();
  Transform& canvas = createScreenCanvas().transform();
  Image& background = createImage("Background", canvas, skin::kBackdrop);
  background.gameObject().getComponent<RectTransform>()->stretchToParent();
  // Below the custom banner's slot at the top, above the ad notice.
  Text& title = createLabel("Title", canvas, "Spruce", {0.5f, 0.58f}, {1000.f, 160.f}, 120.f);
  title.color = skin::kAccent;
  placeAt(title.gameObject(), {{0.5f, 0.58f}, {1000.f, 160.f}});

  Loading& loading = GameObject::create("Loading").addComponent<Loading>();
  loading.Bar = &createFillBar("Bar", canvas, {0.5f, 0.3f}, {1100.f, 64.f}, skin::kButton);
  // createFillBar returns the fill, so the track to be placed is its parent; the stretched fill
  // follows it. The landscape width of 1100 would overrun a 1080 wide portrait canvas, hence 880
  // there.
  placeBoth(loading.Bar->transform().parent()->gameObject(), {{0.5f, 0.3f}, {1100.f, 64.f}},
            {{0.5f, 0.3f}, {880.f, 64.f}});
  loading.Bar->setFillAmount(0.f);
  loading.counterText = &createLabel("counterText", canvas, "", {0.5f, 0.2f}, {400.f, 90.f}, 60.f);

  Image& notice = createPanel("Adiscoming", canvas, {0.5f, 0.42f}, {760.f, 150.f}, skin::kPanel);
  notice.cornerRadius = 40.f;
  createLabel("Message", notice.transform(), "An ad is coming...", {0.5f, 0.5f}, {700.f, 120.f}, 56.f);
  // Hidden only after its label is in place; Loading gets the whole panel object, so one switch
  // shows or hides both.
  notice.gameObject().setActive(false);
  loading.Adiscoming = &notice.gameObject();

  // Where the custom banner shows while the screen is up.
  GameObject& slot = place(createUiObject("AdSlot", canvas), {0.5f, 0.85f}, {600.f, 500.f});
  slot.addComponent<CustomBannern>();
}

}  // namespace spruce
