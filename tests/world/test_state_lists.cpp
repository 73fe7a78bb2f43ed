// tests/world/test_state_lists.cpp - the entity list mechanics shared by all 13 lists, on a node type of its own
#include "world/world.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct TestNode
{
    TestNode *next;
    int id;
    int tag;
};

std::vector<int> released;   // tags in release order

void Release(TestNode *node)
{
    released.push_back(node->tag);
    delete node;
}

struct ListFixture : ::testing::Test
{
    EntityList<TestNode> list = {};

    void SetUp() override { released.clear(); }
    void TearDown() override
    {
        ListEmpty(list, [this](int id) { ListRemoveById(list, id, Release); });
    }
    TestNode *Push(int tag)
    {
        TestNode *node = new TestNode();
        node->tag = tag;
        ListPush(list, node);
        return node;
    }
    TestNode *Remove(int id) { return ListRemoveById(list, id, Release); }
    std::vector<int> Tags()
    {
        std::vector<int> tags;
        for (TestNode *n = list.head; n; n = n->next)
            tags.push_back(n->tag);
        return tags;
    }
};

} // namespace

TEST_F(ListFixture, IdentifiersRunUpTo32768ThenWrapToZero)
{
    struct Case { int nextIdBefore; int idGiven; int nextIdAfter; } cases[] = {
        { 0, 0, 1 },
        { 32767, 32767, 32768 },
        { 32768, 32768, 0 },
    };
    for (const Case &c : cases)
    {
        list.nextId = c.nextIdBefore;
        TestNode *node = Push(c.idGiven);
        EXPECT_EQ(c.idGiven, node->id) << "nextId " << c.nextIdBefore;
        EXPECT_EQ(c.nextIdAfter, list.nextId) << "nextId " << c.nextIdBefore;
    }
    EXPECT_EQ(3, list.count);
    EXPECT_EQ((std::vector<int>{ 32768, 32767, 0 }), Tags());   // newest first
}

TEST_F(ListFixture, DuplicateIdentifierRemovesTheNodeNearerTheHead)
{
    list.nextId = 0;
    Push(10);                   // id 0
    list.nextId = 32768;
    Push(11);                   // id 32768, then wraps to 0
    Push(12);                   // id 0 again, now the head
    TestNode *cursor = Remove(0);
    EXPECT_EQ((std::vector<int>{ 12 }), released);
    EXPECT_EQ((std::vector<int>{ 11, 10 }), Tags());
    EXPECT_EQ(list.head, cursor);
    EXPECT_EQ(2, list.count);
}

TEST_F(ListFixture, RemovalWithoutMatchChangesNothingAndReturnsHead)
{
    EXPECT_EQ(nullptr, Remove(0));   // empty list
    EXPECT_EQ(0, list.count);
    Push(1);
    Push(2);
    EXPECT_EQ(list.head, Remove(77));
    EXPECT_EQ(2, list.count);
    EXPECT_TRUE(released.empty());
}

TEST_F(ListFixture, RemovalReturnsPredecessorOrNewHead)
{
    TestNode *a = Push(1);      // tail
    TestNode *b = Push(2);
    Push(3);                    // head
    TestNode *cursor = Remove(a->id);
    EXPECT_EQ(b, cursor);       // the predecessor of the tail
    EXPECT_EQ(nullptr, b->next);
    cursor = Remove(list.head->id);
    EXPECT_EQ(b, cursor);       // the new head
    EXPECT_EQ(1, list.count);
    EXPECT_EQ((std::vector<int>{ 1, 3 }), released);
}

TEST_F(ListFixture, WalkSkipsTheNewHeadAfterRemovingTheHead)
{
    struct Case { const char *what; int removeTag; std::vector<int> visited; std::vector<int> left; } cases[] = {
        { "head removed", 4, { 4, 2, 1 }, { 3, 2, 1 } },
        { "middle removed", 3, { 4, 3, 2, 1 }, { 4, 2, 1 } },
        { "tail removed", 1, { 4, 3, 2, 1 }, { 4, 3, 2 } },
        { "nothing removed", 0, { 4, 3, 2, 1 }, { 4, 3, 2, 1 } },
    };
    for (const Case &c : cases)
    {
        ListEmpty(list, [this](int id) { Remove(id); });
        for (int tag = 1; tag <= 4; tag++)
            Push(tag);
        std::vector<int> visited;
        ListWalk(list, [&](TestNode *node) {
            visited.push_back(node->tag);
            return node->tag == c.removeTag ? Remove(node->id) : node;
        });
        EXPECT_EQ(c.visited, visited) << c.what;
        EXPECT_EQ(c.left, Tags()) << c.what;
        EXPECT_EQ((int)c.left.size(), list.count) << c.what;
    }
}

TEST_F(ListFixture, WalkRemovingEveryVisitedNodeLeavesTheSkippedHead)
{
    for (int tag = 1; tag <= 3; tag++)
        Push(tag);
    int steps = 0;
    ListWalk(list, [&](TestNode *node) {
        steps++;
        return Remove(node->id);
    });
    // 3 goes and 2, the new head, is skipped; 1 goes and the walk ends after its predecessor 2
    EXPECT_EQ(2, steps);
    EXPECT_EQ((std::vector<int>{ 2 }), Tags());
    EXPECT_EQ(1, list.count);
}

// a walk's step that removes its own node by identifier takes the first node with it, as a removal outside a
// walk does, also when the step changed the list around its node first
TEST_F(ListFixture, RemovalInsideAWalkTakesTheFirstNodeWithTheIdentifier)
{
    TestNode *walked = 0;
    // the tail's identifier 0 is carried by the head too: the head goes
    list.nextId = 0;
    Push(10);
    list.nextId = 32768;
    Push(11);
    Push(12);
    ListWalk(list, [&](TestNode *node) {
        if (node->tag != 10 || walked)
            return node;
        walked = node;
        return Remove(node->id);
    });
    EXPECT_EQ((std::vector<int>{ 12 }), released);
    EXPECT_EQ((std::vector<int>{ 11, 10 }), Tags());

    struct Case { const char *what; int stepTag; bool pushFirst; int removeFirstTag; std::vector<int> visited;
                  std::vector<int> left; } cases[] = {
        { "its predecessor removed first", 2, false, 3, { 4, 3, 2, 1 }, { 4, 1 } },
        { "a new head pushed first", 4, true, 0, { 4, 3, 2, 1 }, { 5, 3, 2, 1 } },
        { "the head removed first", 2, false, 4, { 4, 3, 2, 1 }, { 3, 1 } },
    };
    for (const Case &c : cases)
    {
        ListEmpty(list, [this](int id) { Remove(id); });
        for (int tag = 1; tag <= 4; tag++)
            Push(tag);
        std::vector<int> visited;
        ListWalk(list, [&](TestNode *node) {
            visited.push_back(node->tag);
            if (node->tag != c.stepTag)
                return node;
            if (c.pushFirst)
                Push(5);
            for (TestNode *n = list.head; n; n = n->next)
                if (n->tag == c.removeFirstTag)
                {
                    Remove(n->id);
                    break;
                }
            return Remove(node->id);
        });
        EXPECT_EQ(c.visited, visited) << c.what;
        EXPECT_EQ(c.left, Tags()) << c.what;
        EXPECT_EQ((int)c.left.size(), list.count) << c.what;
    }
}

TEST_F(ListFixture, EmptyingReleasesEveryNodeOnceAndKeepsCounting)
{
    for (int tag = 1; tag <= 5; tag++)
        Push(tag);
    ListEmpty(list, [this](int id) { Remove(id); });
    EXPECT_EQ((std::vector<int>{ 5, 4, 3, 2, 1 }), released);
    EXPECT_EQ(nullptr, list.head);
    EXPECT_EQ(0, list.count);
    EXPECT_EQ(5, list.nextId);   // identifiers are never reset
}

TEST_F(ListFixture, AppendLinksAtTheEnd)
{
    Push(1);
    TestNode *node = new TestNode();
    node->tag = 2;
    ListAppend(list, node);
    EXPECT_EQ((std::vector<int>{ 1, 2 }), Tags());
    EXPECT_EQ(1, node->id);
    EXPECT_EQ(2, list.count);
}
