// engine/handle_table.h - tables of engine objects reached through 32-bit handles that carry a generation
#ifndef ENGINE_HANDLE_TABLE_H
#define ENGINE_HANDLE_TABLE_H

#include "engine/hge.h"

#include <stddef.h>

#include <vector>

// a handle is (generation << 16) | slot index; the generation moves on each time a slot is reused,
// so a handle of a removed object never reaches the object that took its slot, and 0 is never a handle
const int HANDLE_SLOT_LIMIT = 0x10000;

template <class T> struct HandleSlot
{
    T item;
    DWORD generation;   // 1..0xFFFF once used
    bool used;
};

template <class T> struct HandleTable
{
    std::vector<HandleSlot<T>> slots;
    size_t usedBelow = 0;   // every slot below this index is in use, so the search for a free one starts here
};

inline int HandleIndex(DWORD handle) { return (int)(handle & 0xFFFF); }

// first free slot below limit, -1 when all are in use
template <class T> int HandleFreeSlot(HandleTable<T> &table, int limit)
{
    if (limit > HANDLE_SLOT_LIMIT)
        limit = HANDLE_SLOT_LIMIT;
    int size = (int)table.slots.size();
    int i = table.usedBelow < (size_t)size ? (int)table.usedBelow : size;
    for (; i < size && i < limit; i++)
        if (!table.slots[i].used)
            return i;
    table.usedBelow = (size_t)i;
    return size < limit ? size : -1;
}

// puts the item into a free slot (see HandleFreeSlot) and returns its new handle
template <class T> DWORD HandleAddAt(HandleTable<T> &table, int index, const T &item)
{
    if (index < 0 || index >= HANDLE_SLOT_LIMIT)
        return 0;
    if (table.usedBelow > table.slots.size())
        table.usedBelow = table.slots.size();   // the slots were cleared
    if (index >= (int)table.slots.size())
        table.slots.resize(index + 1, HandleSlot<T>{T(), 0, false});
    HandleSlot<T> &slot = table.slots[index];
    slot.generation = slot.generation >= 0xFFFF ? 1 : slot.generation + 1;
    slot.item = item;
    slot.used = true;
    if ((size_t)index == table.usedBelow)
        table.usedBelow++;
    return (slot.generation << 16) | (DWORD)index;
}

template <class T> DWORD HandleAdd(HandleTable<T> &table, const T &item, int limit = HANDLE_SLOT_LIMIT)
{
    int index = HandleFreeSlot(table, limit);
    return index < 0 ? 0 : HandleAddAt(table, index, item);
}

// the live object of the handle, null for 0 and for stale handles
template <class T> T *HandleFind(HandleTable<T> &table, DWORD handle)
{
    int index = HandleIndex(handle);
    if (handle == 0 || index >= (int)table.slots.size())
        return 0;
    HandleSlot<T> &slot = table.slots[index];
    if (!slot.used || slot.generation != (handle >> 16))
        return 0;
    return &slot.item;
}

// the handle of the live object in a slot, 0 when the slot is empty
template <class T> DWORD HandleOfSlot(HandleTable<T> &table, int index)
{
    if (index < 0 || index >= (int)table.slots.size() || !table.slots[index].used)
        return 0;
    return (table.slots[index].generation << 16) | (DWORD)index;
}

template <class T> void HandleRemove(HandleTable<T> &table, DWORD handle)
{
    if (HandleFind(table, handle))
    {
        HandleSlot<T> &slot = table.slots[HandleIndex(handle)];
        slot.used = false;
        slot.item = T();
        if ((size_t)HandleIndex(handle) < table.usedBelow)
            table.usedBelow = (size_t)HandleIndex(handle);
    }
}

#endif
