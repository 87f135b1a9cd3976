/*
 * Checks the pool's cycle of New() and Dispose() on a pool that starts with two copies of one
 * template. The pool object is the parent of its copies, so the tests count its children to see
 * whether a copy was reused or made. Destruction completes only when frames run, and several tests
 * depend on the moment between the two.
 */
#include "Puzzle/ObjectPool/SceneObjectPool.h"

#include "Support/EngineTest.h"

namespace Nalvo::Puzzle::ObjectPool {
namespace {

using Engine::SceneObject;
using testing::ElementsAre;

class SceneObjectPoolTest : public Testing::EngineTest {
protected:
    SceneObjectPoolTest() {
        // The template must be in the content before it is loaded and before the pool spawns,
        // because the pool preloads it.
        AddContent("test/pebble", "{}");
        m_pebble = Engine::Content::Current().Load<Engine::Template>("test/pebble");
        m_pool = Spawn(R"({"components": {"SceneObjectPool": {"preloadConfigs": [
            {"template": "test/pebble", "instances": 2}]}}})");
    }

    Ref<Engine::Template> m_pebble;
    Ref<SceneObject> m_pool;
};

TEST_F(SceneObjectPoolTest, CopiesComeBackInTurnAsTheyWereReturned) {
    const Ref<SceneObject> first = SceneObjectPool::New(m_pebble);
    first->SetParent(*Spawn(R"({"position": [9, 9]})"));
    first->SetLocalPosition({1, 2, 0});
    SceneObjectPool::Dispose(first);
    EXPECT_FALSE(first->IsActive());

    // The copy never handed out has waited longer than the one just returned, so it comes first.
    EXPECT_NE(SceneObjectPool::New(m_pebble), first);
    EXPECT_EQ(SceneObjectPool::New(m_pebble), first);
    EXPECT_TRUE(first->IsActive());
    // Parking and reuse keep the local position, although the parent has changed in between.
    EXPECT_EQ(first->LocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(m_pool->ChildCount(), 2);

    // Both copies are out, so the pool grows by a third instead of failing.
    SceneObjectPool::New(m_pebble);
    EXPECT_EQ(m_pool->ChildCount(), 3);
}

TEST_F(SceneObjectPoolTest, ACopyDestroyedWhileParkedIsSkipped) {
    Engine::Destroy(m_pool->Child(0));
    RunFrames();
    // The first copy is gone by now, while this one is only marked for destruction. New() must
    // pass over both, or the frames below would take the copy away again.
    Engine::Destroy(m_pool->Child(0));
    const Ref<SceneObject> copy = SceneObjectPool::New(m_pebble);
    RunFrames();
    EXPECT_TRUE(copy);
}

TEST_F(SceneObjectPoolTest, WhatNoPoolTakesBackIsDestroyed) {
    const Ref<SceneObject> stranger = Engine::CreateObject("Stranger");
    const Ref<SceneObject> orphan = SceneObjectPool::New(m_pebble);
    // Moved out from under the pool, so that it is still alive when the pool is destroyed.
    orphan->SetParent(Engine::World::Current().SceneRoot());
    // Null is ignored silently: the one warning expected below is about the stranger.
    SceneObjectPool::Dispose(nullptr);
    SceneObjectPool::Dispose(stranger);
    Engine::Destroy(m_pool);
    RunFrames();
    SceneObjectPool::Dispose(orphan);
    RunFrames();

    EXPECT_FALSE(stranger);
    EXPECT_FALSE(orphan);
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Warning),
                ElementsAre("Trying to dispose a non-pooled object: Stranger"));
}

TEST_F(SceneObjectPoolTest, ATemplatePreloadedTwiceIsAContentError) {
    const auto load = [this] {
        Spawn(R"({"components": {"SceneObjectPool": {"preloadConfigs": [
            {"template": "test/pebble"}, {"template": "test/pebble"}]}}})");
    };
    EXPECT_THAT(load,
                testing::ThrowsMessage<Engine::ContentError>(testing::HasSubstr("\"test/pebble\" is preloaded twice")));
}

}  // namespace
}  // namespace Nalvo::Puzzle::ObjectPool
