/*
 * Supplies the building blocks the screens share: the camera, the sound manager, and widgets made
 * by the UI factory and then given the skin's colours and a spot. The widget helpers return the
 * component a caller goes on to configure or store, and that is not always the outermost object.
 * place() sets a rectangle once, while placeAt and placePair register with the orientation layout
 * and are applied again when the screen turns. The larger pieces, popups and settings, are
 * composed from the smaller helpers and end up hidden.
 */
#include "content/screens/ScreenKit.h"

#include <map>
#include <memory>

#include "content/screens/Orientation.h"
#include "content/sounds/GameSounds.h"
#include "game/shell/SettingPopup.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

// Clips are made once per run and shared by every scene's sound manager.
const Clip& gameClip(const std::string& field) {
  // Keyed by field name, so a clip is synthesized on the first request and later scenes get the
  // stored one. References into a std::map stay valid as it grows, so returning one is fine.
  static std::map<std::string, Clip> made;
  auto it = made.find(field);
  if (it == made.end()) it = made.emplace(field, synthesizeClip(field)).first;
  return it->second;
}

AudioSource& createChannel(const char* name, Transform& parent, bool repeats) {
  AudioSource& source = GameObject::create(name, &parent).addComponent<AudioSource>();
  // Nothing sounds until the manager asks for it.
  source.setPlayOnAwake(false);
  source.setLoop(repeats);
  return source;
}

}  // namespace

GameObject& createMainCamera(const Vec3& position, const Vec3& eulerDegrees) {
  GameObject& o = GameObject::create("Main Camera");
  o.setTag("MainCamera");
  o.transform().setPosition(position);
  o.transform().setEulerAngles(eulerDegrees);
  // The same colour the scene fade's cover starts from, so the fade blends into the empty parts of
  // the view.
  o.addComponent<Camera>().setBackgroundColor(skin::kBackdrop);
  return o;
}

SoundManager& createSoundManager() {
  GameObject& o = GameObject::create("SoundManager");
  SoundManager& sounds = o.addComponent<SoundManager>();
  // One channel plays through once and three repeat, so up to three loops can run beside the
  // effects.
  sounds.effectSource = &createChannel("EffectSource", o.transform(), false);
  sounds.loopSourc = &createChannel("LoopSource1", o.transform(), true);
  sounds.loopSource1 = &createChannel("LoopSource2", o.transform(), true);
  sounds.loopSource2 = &createChannel("LoopSource3", o.transform(), true);
  // A device mixer makes them in the background from now on, so the first play does not wait long.
  Mixer& mixer = Engine::current().system<AudioSystem>().mixer();
  for (const SoundManager::ClipField& field : SoundManager::clipFields()) {
    // Each entry pairs a name with a pointer to a SoundManager member. The name picks the clip and
    // the pointer says where it goes, so a clip listed in clipFields() needs no extra line here.
    sounds.*field.field = gameClip(field.name);
    mixer.prepare(sounds.*field.field);
  }
  return sounds;
}

Canvas& createScreenCanvas(int sortOrder) { return createCanvas("Canvas", sortOrder); }

GameObject& place(GameObject& element, Vec2 anchor, Vec2 size, Vec2 offset) {
  // Expects a UI element, as the RectTransform is used without a test; placeBoth is the one that
  // checks.
  element.getComponent<RectTransform>()->place(anchor, size, offset);
  return element;
}

Image& createPanel(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, const Vec4& color) {
  Image& image = createImage(name, parent, color);
  place(image.gameObject(), anchor, size);
  return image;
}

Text& createLabel(const std::string& name, Transform& parent, const std::string& text, Vec2 anchor, Vec2 size,
                  float fontSize) {
  Text& label = createText(name, parent, text);
  label.fontSize = fontSize;
  label.color = skin::kText;
  place(label.gameObject(), anchor, size);
  return label;
}

Button& createLabelledButton(const std::string& name, Transform& parent, const std::string& text, Vec2 anchor,
                             Vec2 size, const Vec4& color) {
  Button& button = createButton(name, parent, color);
  place(button.gameObject(), anchor, size);
  // Corners and lettering scale with the height given here: a button 100 high gets a radius of 25
  // and a font size of 45. Resizing it later leaves both unchanged, while the stretched label does
  // follow the new size.
  button.gameObject().getComponent<Image>()->cornerRadius = size.y * 0.25f;
  Text& label = createText("Label", button.transform(), text);
  label.fontSize = size.y * 0.45f;
  label.gameObject().getComponent<RectTransform>()->stretchToParent();
  return button;
}

void onClick(Button& button, std::function<void()> action) { button.onClick().add(std::move(action)); }

// Centres two buttons as one group, even when their widths differ. Sizes are read from the
// buttons, so they must be set beforehand, and their earlier positions are dropped. With widths
// 300 and 300 and a gap of 40 the span is 640, the centres fall at -170 and 170, and the inner
// edges at -20 and 20.
void placePair(Button& left, Button& right, float anchorY, float gap) {
  const Vec2 a = left.gameObject().getComponent<RectTransform>()->sizeDelta();
  const Vec2 b = right.gameObject().getComponent<RectTransform>()->sizeDelta();
  const float span = a.x + gap + b.x;
  placeAt(left.gameObject(), {{0.5f, anchorY}, a, {-span * 0.5f + a.x * 0.5f, 0.f}});
  placeAt(right.gameObject(), {{0.5f, anchorY}, b, {span * 0.5f - b.x * 0.5f, 0.f}});
}

// The full-screen shade is the popup: it carries the name, is what gets returned, and showing or
// hiding it takes the box along. The box must stay its first child, since callers reach it with
// child(0) to add their buttons.
GameObject& createPopup(const std::string& name, Transform& canvas, const std::string& message, Vec2 boxSize) {
  Image& shade = createImage(name, canvas, skin::kShade);
  shade.gameObject().getComponent<RectTransform>()->stretchToParent();
  Image& box = createPanel("Box", shade.transform(), {0.5f, 0.5f}, boxSize, skin::kPanel);
  box.cornerRadius = 40.f;
  // The message keeps 40 free at either side and spans 0.52 to 0.92 of the box's height, which
  // leaves the lower half for buttons.
  Text& text = createLabel("Message", box.transform(), message, {0.5f, 0.72f}, {boxSize.x - 80.f, boxSize.y * 0.4f});
  text.verticalAlign = VerticalAlign::Middle;
  shade.gameObject().setActive(false);
  return shade.gameObject();
}

// Returns the fill, because that is what setFillAmount works on; the track is its parent. The fill
// is stretched over the track, so moving or resizing the track is enough. A radius of half the
// height rounds the ends fully, 32 for a bar 64 high.
Image& createFillBar(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, const Vec4& color) {
  Image& back = createPanel(name, parent, anchor, size, skin::kBarBack);
  back.cornerRadius = size.y * 0.5f;
  Image& fill = createImage("Fill", back.transform(), color);
  fill.gameObject().getComponent<RectTransform>()->stretchToParent();
  fill.fillMethod = FillMethod::Horizontal;
  fill.cornerRadius = size.y * 0.5f;
  return fill;
}

SettingPopup& createSettingsPopup(Transform& canvas) {
  // The component lives outside the canvas on its own object, so it stays active while the shade
  // it controls is hidden.
  SettingPopup& popup = GameObject::create("Settings").addComponent<SettingPopup>();
  popup.SettingOpenButton =
      &createLabelledButton("Settingbtn", canvas, "Settings", {0.06f, 0.92f}, {200.f, 90.f}, skin::kButtonQuiet);
  // Anchored to the top left corner with a fixed offset, so the margins are the same in both
  // orientations: 130 - 100 = 30 from the left and 80 - 45 = 35 from the top.
  placeAt(popup.SettingOpenButton->gameObject(), {{0.f, 1.f}, {200.f, 90.f}, {130.f, -80.f}});
  // The shade is what opens and closes; the settings sit in its opaque box.
  Image& shade = createImage("SettingPanelPopup", canvas, skin::kShade);
  shade.gameObject().getComponent<RectTransform>()->stretchToParent();
  // At 760 wide the box fits the 1080 of a portrait canvas too, so a single centred spot serves
  // both orientations.
  Image& panel = createPanel("Box", shade.transform(), {0.5f, 0.5f}, {760.f, 720.f}, skin::kPanel);
  panel.cornerRadius = 40.f;
  Transform& inside = panel.transform();
  createLabel("Title", inside, "Settings", {0.5f, 0.88f}, {600.f, 100.f}, 64.f);
  // The toggles show their on or off picture untinted; every setting starts on.
  const Vec4 untinted(1.f);
  const Vec2 toggleSize{480.f, 86.f};
  popup.MusicButton = &createLabelledButton("MusicButton", inside, "Sound", {0.5f, 0.68f}, toggleSize, untinted);
  popup.VolumeButton = &createLabelledButton("VolumeButton", inside, "Music", {0.5f, 0.52f}, toggleSize, untinted);
  popup.VibrationButton =
      &createLabelledButton("VibrationButton", inside, "Vibration", {0.5f, 0.36f}, toggleSize, untinted);
  popup.HomeButton =
      &createLabelledButton("HomeButton", inside, "Home", {0.5f, 0.16f}, {320.f, 100.f}, skin::kButtonQuiet);
  popup.SettingCloseButton =
      &createLabelledButton("SettingCloseButton", canvas, "X", {0.5f, 0.5f}, {90.f, 90.f}, skin::kAccent);
  // The offset is half the box's 760 x 720, which centres the button on the box's top right
  // corner. Its parent is the canvas, so it does not follow the box: change this offset whenever
  // the box size changes.
  place(popup.SettingCloseButton->gameObject(), {0.5f, 0.5f}, {90.f, 90.f}, {380.f, 360.f});
  popup.SettingCloseButton->gameObject().getComponentInChildren<Text>()->color = skin::kTextDark;
  for (auto* picture : {&popup.MusicOn, &popup.VolumeOn, &popup.VibrationOn}) *picture = skin::toggleOn();
  for (auto* picture : {&popup.MusicOff, &popup.VolumeOff, &popup.VibrationOff}) *picture = skin::toggleOff();
  // The pictures in the popup's fields do not show by themselves, so each toggle's image gets its
  // first one here, matching the starting state.
  for (const Ref<Button>& toggle : {popup.MusicButton, popup.VolumeButton, popup.VibrationButton})
    toggle->gameObject().getComponent<Image>()->sprite = skin::toggleOn();
  // The popup is given the shade, not the box, so the dimming and the settings appear and vanish
  // together.
  popup.SettingPanelPopup = &shade.gameObject();
  shade.gameObject().setActive(false);
  return popup;
}

}  // namespace spruce
