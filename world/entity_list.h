// world/entity_list.h - the mechanics shared by the 13 entity lists: numbering, linking, removal, walks
#ifndef WORLD_ENTITY_LIST_H
#define WORLD_ENTITY_LIST_H

const int MAX_ENTITY_ID = 0x8000;   // identifiers run 0 .. 32768, then 0 again

// entity lists: singly linked heap nodes, newest first; every node type starts with next and id
template <class T>
struct EntityList
{
    T *head;
    int nextId;
    int count;
    // the walk in progress (ListWalk): the node its step is at and the node before it, so that removing the
    // walk's node by an identifier no other node carries unlinks it without a search from the head
    T *walkNode, *walkPrev;
    bool walking;
    unsigned short idUses[MAX_ENTITY_ID + 1];   // how many nodes in the list carry each identifier
};

inline int NextEntityId(int id)
{
    return id + 1 > MAX_ENTITY_ID ? 0 : id + 1;
}

template <class T>
void ListNumber(EntityList<T> &list, T *node)
{
    node->id = list.nextId;
    if ((unsigned)node->id <= (unsigned)MAX_ENTITY_ID)
        list.idUses[node->id]++;
    list.nextId = NextEntityId(list.nextId);
    list.count++;
}

// numbers the node and makes it the head
template <class T>
void ListPush(EntityList<T> &list, T *node)
{
    ListNumber(list, node);
    node->next = list.head;
    list.head = node;
}

// numbers the node and links it at the end (the decal list)
template <class T>
void ListAppend(EntityList<T> &list, T *node)
{
    ListNumber(list, node);
    node->next = 0;
    T **link = &list.head;
    while (*link)
        link = &(*link)->next;
    *link = node;
}

// unlinks the first node in list order for which match(node) holds, then release(node) plays its side
// effects and frees it; returns the node a walk continues from: the predecessor, or the head after the
// release when the head went (also when nothing matched, and then nothing changes)
// unlinks node, which follows prev (or is the head when prev is null), and releases it; returns as
// ListRemoveFirst does
template <class T, class Release>
T *ListUnlink(EntityList<T> &list, T *prev, T *node, Release release)
{
    if (prev)
        prev->next = node->next;
    else
        list.head = node->next;
    list.count--;
    if ((unsigned)node->id <= (unsigned)MAX_ENTITY_ID && list.idUses[node->id] > 0)
        list.idUses[node->id]--;
    if (node == list.walkPrev)
        list.walkPrev = prev;                  // the walk's node now follows prev
    if (node == list.walkNode)
        list.walkNode = 0;
    release(node);
    return prev ? prev : list.head;
}

template <class T, class Match, class Release>
T *ListRemoveFirst(EntityList<T> &list, Match match, Release release)
{
    T *prev = 0, *node = list.head;
    while (node && !match(node))
    {
        prev = node;
        node = node->next;
    }
    if (!node)
        return list.head;
    return ListUnlink(list, prev, node, release);
}

template <class T, class Release>
T *ListRemoveById(EntityList<T> &list, int id, Release release)
{
    // the walk's own node, when no other node carries its identifier and it still follows the node
    // before it, is the first with that identifier: no search needed
    T *node = list.walkNode, *prev = list.walkPrev;
    if (list.walking && node && node->id == id && (unsigned)id <= (unsigned)MAX_ENTITY_ID &&
        list.idUses[id] == 1 && (prev ? prev->next == node : list.head == node))
        return ListUnlink(list, prev, node, release);
    return ListRemoveFirst(list, [id](const T *n) { return n->id == id; }, release);
}

// removes exactly this node through the list's own remove function, which takes the first node in list
// order that carries an identifier: identifiers repeat once they wrap, so the node first moves to the head,
// where it is the first with its own; the other nodes keep their order. Returns the node that followed it
// (a walk goes on there), and changes nothing when the node is not in the list
template <class T, class Remove>
T *ListRemoveNode(EntityList<T> &list, T *node, Remove removeById)
{
    T *after = node->next;
    if (list.head != node)
    {
        T *prev = list.head;
        while (prev && prev->next != node)
            prev = prev->next;
        if (!prev)
            return after;
        prev->next = node->next;
        node->next = list.head;
        list.head = node;
    }
    removeById(node->id);
    return after;
}

// the walk of every per-frame update: step(node) returns the node itself, or what the node's remove
// returned; the walk goes on after it, so a new head left by removing the head is not visited this pass
template <class T, class Step>
void ListWalk(EntityList<T> &list, Step step)
{
    bool outer = !list.walking;                // a walk inside a walk of the same list keeps the outer's place
    list.walking = true;
    T *prev = 0;
    for (T *node = list.head; node; node = node->next)
    {
        if (outer)
        {
            list.walkNode = node;
            list.walkPrev = prev;
        }
        node = step(node);
        if (!node)
            break;
        prev = node;                           // the walk goes on at its next
    }
    if (outer)
    {
        list.walking = false;
        list.walkNode = list.walkPrev = 0;
    }
}

// removes the head through the list's own remove function until the list is empty
template <class T, class Remove>
void ListEmpty(EntityList<T> &list, Remove removeById)
{
    while (list.head)
        removeById(list.head->id);
}

#endif
