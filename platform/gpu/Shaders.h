#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace spruce::shaders {

// Lit or unlit meshes with colour, texture and a paint layer seen through a mask.
extern const char* const meshVertex;
extern const char* const meshFragment;
// Camera-facing quads and sprites: a texture, or a drawn shape per particle style.
extern const char* const billboardVertex;
extern const char* const billboardFragment;
// Vertical gradient behind a camera's scene.
extern const char* const backgroundVertex;
extern const char* const backgroundFragment;
// UI rectangles: rounded corners, fills, sprites.
extern const char* const panelVertex;
extern const char* const panelFragment;
// Glyph quads sampling a font atlas.
extern const char* const glyphVertex;
extern const char* const glyphFragment;

}  // namespace spruce::shaders
