#pragma once
// The loading screen (loaded by name, "Loading"): the filling bar, the
// counting label, the "ad is coming" notice and the slot of the custom banner.
namespace spruce {

class Scene;

void buildLoadingScreen(Scene& scene);

}  // namespace spruce
