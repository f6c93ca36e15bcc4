#pragma once
// The main menu (build index 0): title, Play, rate and privacy buttons, the
// privacy and exit popups, the settings popup, the consent notice and form.
// The first build also makes the objects that live for the whole run.
namespace spruce {

class Scene;

void buildMainMenu(Scene& scene);

}  // namespace spruce
