// The fields of the two records scripts reach through their variables, each listed once: the
// entity (Object.Type ...) and the player record (Player.XPos ...). Each entry gives the field's
// name after the dot, its variable code, its width and how to read and write it. The script
// variables, the runner's state dump and the tests all go through these tables.
//
// Not in the tables, because they are not plain fields: Object.iXPos and Object.iYPos (whole
// pixels of XPos and YPos), Object.Value0-7 and Player.Flailing (arrays), and the player's hitbox
// edges (read from the current animation frame).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "objects/object_state.h"
#include "player/player_state.h"
#include "script/vocabulary.h"

namespace zephrin::script {

inline constexpr int kNoVariable =
    -1;  // a field scripts cannot reach (only the state dump shows it)

template <typename Record>
struct RecordField {
  const char* name;  // "XPos"
  int code;          // variable code, or kNoVariable
  Width width;
  int32_t (*read)(const Record&);
  void (*write)(Record&, int32_t);  // cuts the value to the field's width
};

namespace detail {

template <typename T>
struct MemberTraits;
template <typename R, typename T>
struct MemberTraits<T R::*> {
  using Record = R;
  using Type = T;
};

template <typename T>
constexpr Width WidthOf() {
  static_assert(sizeof(T) == 1 || sizeof(T) == 4);
  if constexpr (sizeof(T) == 4) {
    return Width::kS32;
  } else if constexpr (static_cast<T>(-1) < 0) {
    return Width::kS8;
  } else {
    return Width::kU8;
  }
}

// The entry of data member M.
template <auto M>
constexpr RecordField<typename MemberTraits<decltype(M)>::Record> Field(const char* name,
                                                                        int code) {
  using R = typename MemberTraits<decltype(M)>::Record;
  using T = typename MemberTraits<decltype(M)>::Type;
  return {name, code, WidthOf<T>(), [](const R& r) -> int32_t { return r.*M; },
          [](R& r, int32_t v) { r.*M = static_cast<T>(v); }};
}

}  // namespace detail

using EntityField = RecordField<objects::ObjectEntity>;
using PlayerField = RecordField<player::PlayerObject>;

inline constexpr std::array<EntityField, 12> kEntityFields = {{
    detail::Field<&objects::ObjectEntity::Type>("Type", 0),
    detail::Field<&objects::ObjectEntity::PropertyValue>("PropertyValue", 1),
    detail::Field<&objects::ObjectEntity::XPos>("XPos", 2),
    detail::Field<&objects::ObjectEntity::YPos>("YPos", 3),
    detail::Field<&objects::ObjectEntity::State>("State", 6),
    detail::Field<&objects::ObjectEntity::Rotation>("Rotation", 7),
    detail::Field<&objects::ObjectEntity::Scale>("Scale", 8),
    detail::Field<&objects::ObjectEntity::Priority>("Priority", 9),
    detail::Field<&objects::ObjectEntity::DrawOrder>("DrawOrder", 10),
    detail::Field<&objects::ObjectEntity::Direction>("Direction", 11),
    detail::Field<&objects::ObjectEntity::InkEffect>("InkEffect", 12),
    detail::Field<&objects::ObjectEntity::Frame>("Frame", 13),
}};

// In the record's order (Flailing, an array, sits between Water and RunningSpeed).
inline constexpr std::array<PlayerField, 50> kPlayerFields = {{
    detail::Field<&player::PlayerObject::XPos>("XPos", 67),
    detail::Field<&player::PlayerObject::YPos>("YPos", 68),
    detail::Field<&player::PlayerObject::XVelocity>("XVelocity", 72),
    detail::Field<&player::PlayerObject::YVelocity>("YVelocity", 73),
    detail::Field<&player::PlayerObject::Speed>("Speed", 71),
    detail::Field<&player::PlayerObject::ScreenXPos>("ScreenXPos", 69),
    detail::Field<&player::PlayerObject::ScreenYPos>("ScreenYPos", 70),
    detail::Field<&player::PlayerObject::Angle>("Angle", 75),
    detail::Field<&player::PlayerObject::Rotation>("Rotation", 76),
    detail::Field<&player::PlayerObject::Timer>("Timer", 113),
    detail::Field<&player::PlayerObject::Type>("Type", 62),
    detail::Field<&player::PlayerObject::State>("State", 63),
    detail::Field<&player::PlayerObject::CollisionMode>("CollisionMode", 65),
    detail::Field<&player::PlayerObject::AnimationTimer>("AnimationTimer", kNoVariable),
    detail::Field<&player::PlayerObject::Animation>("Animation", 78),
    detail::Field<&player::PlayerObject::AnimationSpeed>("AnimationSpeed", 114),
    detail::Field<&player::PlayerObject::PreviousAnimation>("PreviousAnimation", kNoVariable),
    detail::Field<&player::PlayerObject::Frame>("Frame", 79),
    detail::Field<&player::PlayerObject::Direction>("Direction", 77),
    detail::Field<&player::PlayerObject::Skidding>("Skidding", 80),
    detail::Field<&player::PlayerObject::Pushing>("Pushing", 81),
    detail::Field<&player::PlayerObject::CollisionPlane>("CollisionPlane", 66),
    detail::Field<&player::PlayerObject::ControlMode>("ControlMode", 64),
    detail::Field<&player::PlayerObject::FrictionLoss>("FrictionLoss", 82),
    detail::Field<&player::PlayerObject::LookPos>("LookPos", 94),
    detail::Field<&player::PlayerObject::TopSpeed>("TopSpeed", 96),
    detail::Field<&player::PlayerObject::Acceleration>("Acceleration", 97),
    detail::Field<&player::PlayerObject::Deceleration>("Deceleration", 98),
    detail::Field<&player::PlayerObject::AirAcceleration>("AirAcceleration", 99),
    detail::Field<&player::PlayerObject::AirDeceleration>("AirDeceleration", 100),
    detail::Field<&player::PlayerObject::GravityStrength>("GravityStrength", 101),
    detail::Field<&player::PlayerObject::JumpStrength>("JumpStrength", 102),
    detail::Field<&player::PlayerObject::RollingAcceleration>("RollingAcceleration", 103),
    detail::Field<&player::PlayerObject::RollingDeceleration>("RollingDeceleration", 104),
    detail::Field<&player::PlayerObject::Visible>("Visible", 121),
    detail::Field<&player::PlayerObject::TileCollisions>("TileCollisions", 115),
    detail::Field<&player::PlayerObject::ObjectInteraction>("ObjectInteraction", 116),
    detail::Field<&player::PlayerObject::Left>("Left", 89),
    detail::Field<&player::PlayerObject::Right>("Right", 90),
    detail::Field<&player::PlayerObject::Up>("Up", 87),
    detail::Field<&player::PlayerObject::Down>("Down", 88),
    detail::Field<&player::PlayerObject::JumpPress>("JumpPress", 91),
    detail::Field<&player::PlayerObject::JumpHold>("JumpHold", 92),
    detail::Field<&player::PlayerObject::FollowPlayer1>("FollowPlayer1", 93),
    detail::Field<&player::PlayerObject::TrackScroll>("TrackScroll", 86),
    detail::Field<&player::PlayerObject::Gravity>("Gravity", 74),
    detail::Field<&player::PlayerObject::Water>("Water", 95),
    detail::Field<&player::PlayerObject::RunningSpeed>("RunningSpeed", 84),
    detail::Field<&player::PlayerObject::WalkingSpeed>("WalkingSpeed", 83),
    detail::Field<&player::PlayerObject::JumpingSpeed>("JumpingSpeed", 85),
}};

// A field added to either record needs its entry above (or a place in the list of exceptions at
// the top); these sizes make the build say so.
static_assert(sizeof(objects::ObjectEntity) == 56, "ObjectEntity changed: update kEntityFields");
static_assert(sizeof(player::PlayerObject) == 120, "PlayerObject changed: update kPlayerFields");

// Index into the table of the field with variable code `code` (first + 0 .. size - 1), or -1.
template <typename Table>
constexpr auto FieldIndexByCode(const Table& table, int first, int size) {
  std::array<int8_t, 64> index{};
  for (int8_t& i : index) i = -1;
  for (size_t k = 0; k < table.size(); ++k) {
    const int c = table[k].code - first;
    if (table[k].code != kNoVariable && c >= 0 && c < size) index[c] = static_cast<int8_t>(k);
  }
  return index;
}

}  // namespace zephrin::script
