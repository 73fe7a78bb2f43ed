// shell/render.h - the render callback, its passes, the culling helper, frame-rate gates and DrawCircle
#ifndef SHELL_RENDER_H
#define SHELL_RENDER_H

bool RenderFunc();   // the engine's render callback; always returns false

#endif
