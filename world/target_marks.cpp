// world/target_marks.cpp - the target-mark list: where each player's guided missiles fly, one mark per tag
#include "world/entities.h"

#include "assets/assets.h"

void AddTargetMark(int startFrame, int lastFrame, float x, float y, int reserved, int tag)
{
    (void)lastFrame;                              // a mark animates until it is removed
    (void)reserved;
    TargetMark *node = NewNodeAt<TargetMark>(x, y);
    if (!node)
        return;
    node->tag = tag;
    node->anim = MakeRowAnimation(targetMarkTexture, 8, 10, 0, 32, BLEND_DEFAULT, 16, 16, startFrame, true);
    ListPush(targetMarks, node);
}

TargetMark *RemoveTargetMark(int tag)
{
    return ListRemoveFirst(targetMarks, [tag](const TargetMark *node) { return node->tag == tag; },
                           DeleteWithAnim<TargetMark>);
}
