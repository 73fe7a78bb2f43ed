// engine/gl_blend_program.h - the shader program that lets one draw call mix blends and textures: every
// vertex says how it is combined and blended and which of the bound textures it samples, and the result
// comes out premultiplied for a single blend function (one, one minus source alpha)
#ifndef ENGINE_GL_BLEND_PROGRAM_H
#define ENGINE_GL_BLEND_PROGRAM_H

// the vertex modes: bits of the engine's blend (colour-add 1, alpha blend 2) and no texture
const unsigned char VERTEX_COLOUR_ADD = 1;
const unsigned char VERTEX_ALPHA_BLEND = 2;
const unsigned char VERTEX_UNTEXTURED = 4;

// needs a current OpenGL context; builds the program for up to `units` textures (held to the context's
// texture units). False, with nothing built, where the context cannot run it
bool BlendProgramStart(int units);
void BlendProgramStop();

int BlendProgramUnits();       // textures one draw call may sample, 0 when the program is not built
int BlendProgramAttribute();   // location of the vertex attribute (texture unit, mode), as two bytes
void BlendProgramUse(bool on); // binds or unbinds the program

#endif
