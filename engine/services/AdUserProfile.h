#pragma once
// What the game may tell the advertising network about its player, for targeting.
#include <string>

#include "engine/core/FieldTraits.h"

namespace engine {

enum class AdHabit { Negative, Neutral, Positive };
enum class AdGender { Other, Female, Male };
enum class AdRelation { Other, Single, Dating, Engaged, Married, Searching };
enum class AdOccupation { Other, Work, School, University };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AdHabit, "Negative", "Neutral", "Positive")
ENGINE_ENUM_NAMES(engine::AdGender, "Other", "Female", "Male")
ENGINE_ENUM_NAMES(engine::AdRelation, "Other", "Single", "Dating", "Engaged", "Married", "Searching")
ENGINE_ENUM_NAMES(engine::AdOccupation, "Other", "Work", "School", "University")

namespace engine {

struct AdUserProfile {
  std::string user_id;
  /// Years.
  int age = 0;
  /// "DD/MM/YYYY".
  std::string birthday;
  AdHabit alcohol = AdHabit::Neutral;
  AdHabit smoking = AdHabit::Neutral;
  std::string email;
  /// The player's identifiers on two social networks.
  std::string social_id_first;
  std::string social_id_second;
  AdGender gender = AdGender::Other;
  AdRelation relation = AdRelation::Other;
  /// Comma-separated.
  std::string interests;
  AdOccupation occupation = AdOccupation::Other;
};

}  // namespace engine
