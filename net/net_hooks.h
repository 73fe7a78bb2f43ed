// net/net_hooks.h - settings tests use to make the layer's ENet peers time out quickly
#ifndef NET_NET_HOOKS_H
#define NET_NET_HOOKS_H

// peers connected after the call time out after about this many milliseconds without an answer;
// 0 restores ENet's own time-outs (several seconds)
void SetPeerTimeoutForTests(unsigned int milliseconds);

#endif
