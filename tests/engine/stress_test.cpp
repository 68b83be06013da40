// The stress fill behind the worst-case benchmark and `soak --fill-slots`: every slot busy with the
// first non-player object, all always active, spread over the draw lists.
#include "engine/stress.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace zephrin {
namespace {

TEST(Stress, FillEverySlotCopiesTheFirstObjectThatIsNotThePlayer) {
  auto e = MakeEngine();
  objects::ObjectState& o = e->objects;
  o.entities[0].Type = 1;  // the player
  o.entities[40].Type = 3;
  o.entities[41].Type = 4;
  engine::FillEverySlot(*e, 7);
  int copies = 0;
  for (int i = 0; i < objects::kEntityCount; ++i) {
    const objects::ObjectEntity& ent = o.entities[i];
    ASSERT_NE(ent.Type, 0) << "slot " << i;
    EXPECT_EQ(ent.Priority, 1) << "slot " << i;
    EXPECT_EQ(ent.DrawOrder, i % objects::kDrawListCount) << "slot " << i;
    if (ent.Type == 3) ++copies;
  }
  EXPECT_EQ(o.entities[0].Type, 1);
  EXPECT_EQ(o.entities[41].Type, 4);
  EXPECT_EQ(copies, objects::kEntityCount - 2);

  // Only the player: nothing to copy, nothing changes.
  auto lone = MakeEngine();
  lone->objects.entities[0].Type = 1;
  engine::FillEverySlot(*lone, 7);
  EXPECT_EQ(lone->objects.entities[1].Type, 0);
}

}  // namespace
}  // namespace zephrin
