// engine/gl_renderer.h - quads and lines through fixed-function OpenGL, batched by texture and blend
// colour-add (BLEND_COLORADD) uses the GL_COMBINE texture environment: texture rgb + vertex rgb, alpha multiplied
#ifndef ENGINE_GL_RENDERER_H
#define ENGINE_GL_RENDERER_H

#include "engine/hge.h"

struct TextureRecord;

// needs a current OpenGL context; width and height are the window's size in pixels
void RendererStart(int width, int height, int drawableWidth, int drawableHeight, bool zbuffer);
void RendererStop();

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
