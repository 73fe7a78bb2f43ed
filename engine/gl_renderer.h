// engine/gl_renderer.h - quads and lines through OpenGL, batched. Where the context runs the blend program,
// a draw call mixes blends and several textures; otherwise fixed-function OpenGL draws one texture and blend
// per call, colour-add (BLEND_COLORADD) through the GL_COMBINE texture environment: texture rgb + vertex rgb,
// alpha multiplied
#ifndef ENGINE_GL_RENDERER_H
#define ENGINE_GL_RENDERER_H

#include "engine/hge.h"
#include "engine/quad_batcher.h"

struct TextureRecord;

// needs a current OpenGL context; width and height are the window's size in pixels
void RendererStart(int width, int height, int drawableWidth, int drawableHeight, bool zbuffer);
void RendererStop();
// whether the next start tries the blend program (it does unless told otherwise; tests draw both ways)
void RendererWantBlendProgram(bool wanted);
bool RendererUsesBlendProgram();
// how batches split: through the blend program or fixed-function. The program samples two textures (or
// fewer, where the context has fewer units): a software renderer fetches from every texture of the program
// for every fragment, and two already bring the heaviest scene to about ten draw calls
const BatchRules BLEND_PROGRAM_BATCHING = { 2, BLEND_ZWRITE };
const BatchRules FIXED_FUNCTION_BATCHING = { 1, BLEND_COLORADD | BLEND_ALPHABLEND | BLEND_ZWRITE };
BatchRules RendererBatchRules();   // this context's

void RendererBeginScene();
void RendererClear(DWORD color);
void RendererQuad(const hgeQuad &quad, unsigned glName);
void RendererLine(float x1, float y1, float x2, float y2, DWORD color, float z);
void RendererFlush();        // draws what is batched
void RendererEndScene();     // flushes and closes the frame's draw call count

// the drawing side's copy of a texture's pixels; glName 0 makes one
void RendererUpload(TextureRecord &texture);
void RendererDelete(TextureRecord &texture);

int RendererDrawCalls();            // draw calls since the scene began
int RendererDrawCallsLastScene();   // draw calls of the last finished scene
int RendererQuadsLastScene();       // quads of the last finished scene

#endif
