#pragma once
// GLSL sources of the renderer's programs, in the subset that GLSL 3.30 and
// GLSL ES 3.00 share. They carry no #version line: a program gets the one of
// its context's API (see prologue).
namespace spruce::shaders {

// The lines every stage starts with on the current context: the #version and,
// on ES, full float precision, so both APIs compute the same colours.
const char* prologue();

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
