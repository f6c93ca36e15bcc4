#pragma once
// The objects that live for the whole run, made when the main menu is first
// built and kept across every later load: the ad manager with its consent
// controller, the remote ad switches, the analytics reporter, the ad
// countdown and the background music "BgSound". A later main menu finds them
// running and makes no copies.
namespace spruce {

void createLaunchObjects();

}  // namespace spruce
