#include <gtest/gtest.h>

#include "engine/world.hpp"

TEST(Smoke, WorldRunsAFrame) {
    engine::World world;
    world.createScene("s");
    world.runFrame(1.0f / 60);
    EXPECT_EQ(world.clock().frame(), 1u);
}
