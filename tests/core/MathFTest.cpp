/*
 * Pins down what the MathF.h functions return for small inputs whose answers can be worked by
 * hand. The rotation tests fix the sign conventions that the later direction tests rely on:
 * positive yaw turns forward to the right, positive pitch looks down, positive roll takes x toward
 * y. Scalar and vector functions are checked through tables of results, and SmoothDamp through
 * sequences of steps, because it keeps its state in a rate variable that the caller owns and hands
 * back on the next call. The tests share helpers and constant axes but no mutable state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/MathF.h"

namespace engine {
namespace {

// An absolute tolerance, so it suits components of about unit size; checks on larger values or
// finer differences pass their own.
constexpr float kTol = 1e-4f;

void ExpectVecNear(glm::vec3 expected, glm::vec3 actual, float tol = kTol) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

// Same rotation: q and -q are equal rotations.
void ExpectSameRotation(glm::quat expected, glm::quat actual, float tol = kTol) {
  // For unit quaternions the dot product is the cosine of half the angle between them, and fabs
  // folds q and -q together. The cosine is flat near 1, so 1e-4 here still admits rotations about
  // 1.6 degrees apart; checks that need finer resolution compare angles or rotated vectors as
  // well.
  EXPECT_NEAR(std::fabs(glm::dot(expected, actual)), 1.0f, tol)
      << "expected (" << expected.w << ", " << expected.x << ", " << expected.y << ", " << expected.z
      << ") got (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Difference of two angles in degrees, folded into [0, 180].
float AngleGap(float a, float b) {
  // Folding matters at the wrap: 359.995 and 0 count as 0.005 apart, where plain subtraction would
  // give 359.995.
  return std::fabs(DeltaAngle(a, b));
}

const glm::vec3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);

TEST(MathFRotation, PositiveAnglesFollowTheGameAxes) {
  struct Case {
    const char* what;
    glm::vec3 axis;
    float degrees;
    glm::vec3 input;
    glm::vec3 expected;
  };
  // A yaw of 30 takes forward to (sin 30, 0, cos 30) = (0.5, 0, 0.866). The last three rows turn a
  // vector about itself, which must leave it unchanged whatever the angle.
  const Case cases[] = {
      {"yaw turns right", kUp, 90, kForward, kRight},
      {"yaw 30", kUp, 30, kForward, {0.5f, 0, std::sqrt(3.0f) / 2}},
      {"pitch looks down", kRight, 90, kForward, -kUp},
      {"pitch 30", kRight, 30, kForward, {0, -0.5f, std::sqrt(3.0f) / 2}},
      {"roll turns x toward y", kForward, 90, kRight, kUp},
      {"yaw leaves up alone", kUp, 123, kUp, kUp},
      {"pitch leaves right alone", kRight, 77, kRight, kRight},
      {"roll leaves forward alone", kForward, -40, kForward, kForward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectVecNear(c.expected, AngleAxis(c.degrees, c.axis) * c.input);
    // Works because each axis in the table is a unit basis vector: kUp * 90 is (0, 90, 0), a pure
    // yaw. A row with a slanted axis would turn this into a mix of angles and no longer match
    // AngleAxis.
    ExpectVecNear(c.expected, Euler(c.axis * c.degrees) * c.input);  // one Euler angle alone
  }
}

TEST(MathFRotation, EulerAppliesRollThenPitchThenYaw) {
  // Three different non-zero angles, so that swapping two components or applying them in another
  // order changes the result.
  const glm::vec3 angles(30, 45, 60);
  const glm::vec3 probes[] = {kRight, kUp, kForward, {1, 2, 3}};
  for (glm::vec3 p : probes) {
    // The innermost product acts on the vector first, so this reads from right to left: roll 60,
    // pitch 30, yaw 45.
    const glm::vec3 stepwise = AngleAxis(45, kUp) * (AngleAxis(30, kRight) * (AngleAxis(60, kForward) * p));
    ExpectVecNear(stepwise, Euler(angles) * p);
    ExpectVecNear(stepwise, Euler(30, 45, 60) * p);
  }
  // Yaw then pitch: looking 90 right and 45 down points forward along +x and downward.
  ExpectVecNear(glm::vec3(std::sqrt(0.5f), -std::sqrt(0.5f), 0), Euler(45, 90, 0) * kForward);
}

TEST(MathFRotation, EulerAnglesRoundTripsAwayFromThePoles) {
  // Pitch stops at 85 on both sides because at 90 yaw and roll turn about the same axis, and the
  // original three angles can no longer be recovered.
  for (float x = -85; x <= 85; x += 17) {
    // Yaw deliberately runs outside [0, 360), so the inputs themselves need wrapping: -45 has to
    // come back as 315, and both 0 and 360 as 0 or a hair below 360.
    for (float y = -180; y <= 360; y += 45) {
      for (float z = -170; z <= 190; z += 40) {
        SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
        const glm::quat q = Euler(x, y, z);
        const glm::vec3 e = EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(e[i], 0.0f);
          EXPECT_LT(e[i], 360.0f);
        }
        // With pitch strictly between the poles, one triple of wrapped angles describes the
        // rotation, so each angle can be compared with its input. A pitch of -17 reads back as
        // 343, hence AngleGap and not a plain difference.
        EXPECT_LT(AngleGap(e.x, x), 0.01f);
        EXPECT_LT(AngleGap(e.y, y), 0.01f);
        EXPECT_LT(AngleGap(e.z, z), 0.01f);
        ExpectSameRotation(q, Euler(e));
      }
    }
  }
}

TEST(MathFRotation, EulerAnglesOfArbitraryRotationsRebuildThem) {
  const glm::quat rotations[] = {AngleAxis(73, {1, 2, 3}), AngleAxis(-150, {0.3f, -1, 0.2f}),
                                 AngleAxis(179, {1, 0, 1}), glm::quat(1, 0, 0, 0)};
  // The inputs were not built from Euler angles, so there is no triple to compare with; the test
  // asks only that the angles rebuild the same rotation. glm::quat takes w first, which makes (1,
  // 0, 0, 0) the identity.
  for (const glm::quat& q : rotations) ExpectSameRotation(q, Euler(EulerAngles(q)));
}

TEST(MathFRotation, EulerAnglesAtThePolesPutAllTurnInYaw) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 expected;
  };
  // Looking straight down, roll and yaw turn about the same world axis: yaw - roll counts.
  // Looking straight up, yaw + roll counts.
  const Case cases[] = {
      {{90, 30, 0}, {90, 30, 0}},   {{90, 10, 20}, {90, 350, 0}},  {{90, 0, -45}, {90, 45, 0}},
      {{-90, 30, 0}, {270, 30, 0}}, {{-90, 10, 20}, {270, 30, 0}}, {{270, 200, 0}, {270, 200, 0}},
  };
  // Traced for {90, 10, 20}: looking down, yaw - roll = 10 - 20 = -10, reported as 350. For {-90,
  // 10, 20}: looking up, 10 + 20 = 30, and the pitch of -90 is reported as 270.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    const glm::quat q = Euler(c.euler);
    const glm::vec3 e = EulerAngles(q);
    EXPECT_NEAR(c.expected.x, e.x, 1e-3f);
    EXPECT_LT(AngleGap(c.expected.y, e.y), 1e-2f);
    // Compared exactly: at a pole roll has to be zero itself, not a small remainder of a
    // calculation.
    EXPECT_EQ(0.0f, e.z);
    ExpectSameRotation(q, Euler(e));
  }
}

TEST(MathFRotation, AngleBetweenRotations) {
  // The angle is that of the rotation leading from one argument to the other: yaws of 10 and 50
  // are 40 apart. For the 0.01 degree check below, the cosine of the half angle is 1 - 3.8e-9,
  // which a float rounds to 1, so an arccosine of the dot product would return 0.
  EXPECT_NEAR(90.0f, Angle(glm::quat(1, 0, 0, 0), Euler(0, 90, 0)), 1e-3f);
  EXPECT_NEAR(40.0f, Angle(Euler(0, 10, 0), Euler(0, 50, 0)), 1e-3f);
  EXPECT_NEAR(170.0f, Angle(Euler(0, -85, 0), Euler(0, 85, 0)), 1e-3f);
  // q and -q are the same rotation; 350 degrees the long way is 10 the short way.
  EXPECT_NEAR(0.0f, Angle(Euler(10, 20, 30), -Euler(10, 20, 30)), 1e-3f);
  EXPECT_NEAR(10.0f, Angle(glm::quat(1, 0, 0, 0), AngleAxis(350, kUp)), 1e-3f);
  // Small angles stay accurate.
  EXPECT_NEAR(0.01f, Angle(glm::quat(1, 0, 0, 0), AngleAxis(0.01f, kRight)), 1e-4f);
}

TEST(MathFRotation, AngleAxisIgnoresAxisLengthAndZeroAxisIsIdentity) {
  ExpectSameRotation(AngleAxis(30, kUp), AngleAxis(30, {0, 5, 0}));
  // A zero axis cannot be normalized without dividing by zero. A NaN in the result would fail this
  // check, since a NaN difference is never within the tolerance.
  ExpectSameRotation(glm::quat(1, 0, 0, 0), AngleAxis(30, glm::vec3(0)));
}

TEST(MathFRotation, LookRotationPointsForwardAndKeepsUp) {
  struct Case {
    glm::vec3 forward;
    glm::vec3 up;
  };
  // The rows include forwards that are not unit length and ups that are not perpendicular to
  // forward, so neither can be assumed of the arguments.
  const Case cases[] = {
      {kForward, kUp},        {kRight, kUp},   {{1, -1, 1}, kUp},     {{0, 0, -3}, kUp},
      {{0.2f, 0.9f, 0}, kUp}, {kUp, kForward}, {kForward, {1, 1, 0}}, {{-2, 0.5f, 1}, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    const glm::quat q = LookRotation(c.forward, c.up);
    EXPECT_NEAR(1.0f, glm::length(q), 1e-5f);
    ExpectVecNear(glm::normalize(c.forward), q * kForward);
    // The rotated up lies in the plane of forward and up, on up's side.
    const glm::vec3 rotated_up = q * kUp;
    // The cross product is the normal of the plane through up and forward, so a zero dot puts
    // rotated_up in that plane. For forward (1, -1, 1) and kUp the normal is (1, 0, -1) and
    // rotated_up is (1, 2, 1) / sqrt(6), giving 0.
    EXPECT_NEAR(0.0f, glm::dot(rotated_up, glm::cross(c.up, c.forward)), kTol);
    // The plane test alone would also accept an upside-down result; the sign rules that out.
    EXPECT_GT(glm::dot(rotated_up, c.up), 0.0f);
  }
  ExpectSameRotation(Euler(0, 90, 0), LookRotation(kRight));
  ExpectSameRotation(Euler(30, 0, 0), LookRotation(Euler(30, 0, 0) * kForward));
}

TEST(MathFRotation, LookRotationDegenerateInputsStayValid) {
  ExpectSameRotation(glm::quat(1, 0, 0, 0), LookRotation(glm::vec3(0)));
  // These are parallel to kUp, so the cross product that normally gives the right axis vanishes; a
  // zero up has the same effect. The loop requires a unit rotation with the correct forward and
  // leaves the roll open, and the check after it fixes the roll for looking straight up.
  const glm::vec3 forwards[] = {kUp, -kUp, {0, 7, 0}};
  for (glm::vec3 f : forwards) {
    for (glm::vec3 up : {kUp, glm::vec3(0)}) {
      const glm::quat q = LookRotation(f, up);
      EXPECT_NEAR(1.0f, glm::length(q), 1e-5f);
      ExpectVecNear(glm::normalize(f), q * kForward);
    }
  }
  // Looking straight up keeps right where it was.
  ExpectVecNear(kRight, LookRotation(kUp) * kRight);
}

TEST(MathFRotation, FromToRotationTakesOneDirectionToTheOther) {
  // The second pair has a dot product of -3 + 0 + 3 = 0, so it is a 90 degree turn between vectors
  // of different length. Opposite directions have no unique turning axis, which is why the loop
  // checks where the vector lands and how far it turned, not the quaternion itself.
  const std::pair<glm::vec3, glm::vec3> cases[] = {
      {kForward, kRight}, {{1, 2, 3}, {-3, 0, 1}}, {kForward, -kForward}, {kUp, -kUp}, {kRight, kRight}};
  for (const auto& [from, to] : cases) {
    const glm::quat q = FromToRotation(from, to);
    ExpectVecNear(glm::normalize(to), q * glm::normalize(from));
    // Many rotations take one direction to the other; requiring the turn to equal the angle
    // between them selects the shortest, without added twist.
    EXPECT_NEAR(Angle(from, to), Angle(glm::quat(1, 0, 0, 0), q), 1e-2f);
  }
}

TEST(MathFRotation, SlerpAndLerpTakeTheShortArc) {
  const glm::quat a = Euler(0, 0, 0);
  const glm::quat b = Euler(0, 90, 0);
  ExpectSameRotation(Euler(0, 45, 0), Slerp(a, b, 0.5f));
  // -b is the same rotation as b but has a negative dot product with a. Blending without flipping
  // the sign would go the long way round, and halfway would be a yaw of -135 instead of 45.
  ExpectSameRotation(Euler(0, 45, 0), Slerp(a, -b, 0.5f));
  // At the midpoint a normalized linear blend and a slerp agree by symmetry, so the same expected
  // value serves both. At 0.25 they would differ slightly.
  ExpectSameRotation(Euler(0, 45, 0), Lerp(a, -b, 0.5f));
  ExpectSameRotation(Euler(0, 22.5f, 0), Slerp(a, b, 0.25f));
  // Clamped versions stop at the ends; the unclamped one carries on.
  ExpectSameRotation(b, Slerp(a, b, 3.0f));
  ExpectSameRotation(a, Lerp(a, b, -1.0f));
  ExpectSameRotation(Euler(0, 180, 0), SlerpUnclamped(a, b, 2.0f));
  ExpectSameRotation(Euler(0, -45, 0), SlerpUnclamped(a, b, -0.5f));
  // Nearly equal inputs still give a unit result.
  EXPECT_NEAR(1.0f, glm::length(Slerp(a, Euler(0, 0.001f, 0), 0.5f)), 1e-6f);
}

TEST(MathFRotation, RotateTowardsStepsWithoutOvershoot) {
  const glm::quat from = Euler(0, 0, 0);
  const glm::quat to = Euler(0, 90, 0);
  ExpectSameRotation(Euler(0, 30, 0), RotateTowards(from, to, 30));
  // The step is in degrees and larger than the 90 that remain, so the result is the target. In the
  // next check nothing remains at all, and step divided by remaining angle would be 5 / 0.
  ExpectSameRotation(to, RotateTowards(from, to, 200));
  ExpectSameRotation(to, RotateTowards(to, to, 5));
}

TEST(MathFRotation, InverseUndoesTheRotation) {
  const glm::quat q = Euler(20, -70, 130);
  ExpectVecNear(glm::vec3(1, 2, 3), Inverse(q) * (q * glm::vec3(1, 2, 3)));
}

TEST(MathFScalar, CasesTable) {
  struct Case {
    const char* what;
    float actual;
    float expected;
  };
  // The functions run while this array is built; the loop only compares. Some rows fix a choice
  // between equivalent answers: DeltaAngle reports a half turn as +180 from either side, LerpAngle
  // may return 360 unwrapped, and MoveTowardsAngle returns 10 on arrival, not 370. SmoothStep(4,
  // 2, 0.25) is 4 - 2 * 0.15625 = 3.6875.
  const Case cases[] = {
      {"Lerp mid", Lerp(2, 4, 0.25f), 2.5f},
      {"Lerp clamps high", Lerp(2, 4, 2), 4},
      {"Lerp clamps low", Lerp(2, 4, -1), 2},
      {"LerpUnclamped extrapolates", LerpUnclamped(2, 4, 2), 6},
      {"InverseLerp", InverseLerp(10, 20, 12.5f), 0.25f},
      {"InverseLerp reversed", InverseLerp(20, 10, 12.5f), 0.75f},
      {"InverseLerp clamps", InverseLerp(10, 20, 30), 1},
      {"InverseLerp empty range", InverseLerp(5, 5, 7), 0},
      {"Clamp below", Clamp(-3.0f, -1.0f, 1.0f), -1},
      {"Clamp above", Clamp(3.0f, -1.0f, 1.0f), 1},
      {"Clamp inside", Clamp(0.5f, -1.0f, 1.0f), 0.5f},
      {"Clamp int", static_cast<float>(Clamp(7, 0, 5)), 5},
      {"Clamp01", Clamp01(1.5f), 1},
      {"MoveTowards steps", MoveTowards(0, 10, 3), 3},
      {"MoveTowards steps down", MoveTowards(0, -10, 3), -3},
      {"MoveTowards arrives", MoveTowards(9, 10, 3), 10},
      {"MoveTowardsAngle wraps", MoveTowardsAngle(350, 10, 5), 355},
      {"MoveTowardsAngle arrives at target as given", MoveTowardsAngle(350, 10, 30), 10},
      {"DeltaAngle across zero", DeltaAngle(350, 10), 20},
      {"DeltaAngle backwards", DeltaAngle(10, 350), -20},
      {"DeltaAngle many turns", DeltaAngle(0, 725), 5},
      {"DeltaAngle half turn", DeltaAngle(0, 180), 180},
      {"DeltaAngle negative half turn", DeltaAngle(0, -180), 180},
      {"LerpAngle short way", LerpAngle(350, 10, 0.5f), 360},
      {"LerpAngle clamps", LerpAngle(0, 90, 2), 90},
      {"Repeat", Repeat(7.5f, 3), 1.5f},
      {"Repeat negative", Repeat(-1, 3), 2},
      {"Repeat exact multiple", Repeat(6, 3), 0},
      {"PingPong rising", PingPong(1, 3), 1},
      {"PingPong falling", PingPong(4, 3), 2},
      {"PingPong second lap", PingPong(7, 3), 1},
      {"Sign negative", Sign(-2), -1},
      {"Sign zero is positive", Sign(0), 1},
      {"Sign positive", Sign(0.1f), 1},
      {"SmoothStep mid", SmoothStep(0, 10, 0.5f), 5},
      {"SmoothStep quarter", SmoothStep(0, 1, 0.25f), 0.15625f},
      {"SmoothStep clamps", SmoothStep(2, 4, 5), 4},
      {"SmoothStep reversed range", SmoothStep(4, 2, 0.25f), 3.6875f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.expected, c.actual, 1e-5f) << c.what;
}

TEST(MathFScalar, Approximately) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  // The tolerance grows with the values: 0.5 in a million is accepted, while 0.0001 next to 1 is
  // not. Near zero it shrinks too, so 0 and 1e-30 count as different.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Approximately(1.0f, 1.0001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-30f));
  EXPECT_FALSE(Approximately(-1.0f, 1.0f));
}

TEST(MathFVector, CasesTable) {
  struct Case {
    const char* what;
    glm::vec3 actual;
    glm::vec3 expected;
  };
  // MoveTowards covers 2 of a distance of 5, so 2/5 of (3, 4, 0) is (1.2, 1.6, 0). Planes and
  // projection targets need not be unit length: projecting (2, 0, 0) on (1, 1, 0) scales it by 2 /
  // 2 = 1. The zero vectors and the move in place would divide by zero if computed directly.
  const Case cases[] = {
      {"MoveTowards steps", MoveTowards({0, 0, 0}, {3, 4, 0}, 2), {1.2f, 1.6f, 0}},
      {"MoveTowards arrives", MoveTowards({0, 0, 0}, {3, 4, 0}, 5), {3, 4, 0}},
      {"MoveTowards in place", MoveTowards({1, 1, 1}, {1, 1, 1}, 0), {1, 1, 1}},
      {"Lerp mid", Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}},
      {"Lerp clamps", Lerp({0, 0, 0}, {2, 4, 6}, 2), {2, 4, 6}},
      {"ClampMagnitude shortens", ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}},
      {"ClampMagnitude keeps short", ClampMagnitude({0.3f, 0.4f, 0}, 1), {0.3f, 0.4f, 0}},
      {"ProjectOnPlane", ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}},
      {"ProjectOnPlane zero normal", ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}},
      {"Project", Project({1, 2, 3}, {0, 0, 2}), {0, 0, 3}},
      {"Project diagonal", Project({2, 0, 0}, {1, 1, 0}), {1, 1, 0}},
      {"Project zero", Project({1, 2, 3}, {0, 0, 0}), {0, 0, 0}},
      {"Reflect", Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0}},
      {"Normalized", Normalized({0, 3, 4}), {0, 0.6f, 0.8f}},
      {"Normalized tiny is zero", Normalized({1e-6f, 0, 0}), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectVecNear(c.expected, c.actual, 1e-5f);
  }
  EXPECT_FLOAT_EQ(5.0f, Distance({1, 1, 1}, {4, 5, 1}));
}

TEST(MathFVector, AnglesBetweenDirections) {
  struct Case {
    glm::vec3 from, to, axis;
    float angle, signed_angle;
  };
  // The sign tells on which side of the axis the turn goes, so left of forward is -90 about kUp.
  // Opposite directions have no side and count as +180, and a zero vector gives 0.
  const Case cases[] = {
      {kForward, kRight, kUp, 90, 90},  // a right turn is a positive yaw
      {kForward, -kRight, kUp, 90, -90},
      {kForward, -kUp, kRight, 90, 90},  // looking down is a positive pitch
      {kRight, kUp, kForward, 90, 90},   // x toward y is a positive roll
      {kForward, {1, 0, 1}, kUp, 45, 45},
      {kForward, kForward * 3.0f, kUp, 0, 0},
      {kForward, -kForward, kUp, 180, 180},
      {kForward, glm::vec3(0), kUp, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.angle, Angle(c.from, c.to), 1e-3f);
    EXPECT_NEAR(c.signed_angle, SignedAngle(c.from, c.to, c.axis), 1e-3f);
  }
  // Tiny angles are not lost to rounding.
  EXPECT_NEAR(0.01f, Angle(kForward, AngleAxis(0.01f, kUp) * kForward), 1e-4f);
}

TEST(MathFSmoothDamp, OneStepMatchesHandWorkedValues) {
  // current 0, target 1, rate 0, T 1 s, dt 0.02 s:
  //   omega = 2, x = 0.04, e = 1 / (1 + 0.04 + 0.48 * 0.0016 + 0.235 * 0.000064) = 0.9608150
  //   c = -1, t = (0 + 2 * -1) * 0.02 = -0.04
  //   rate = (0 - 2 * -0.04) * e = 0.0768652, value = 1 + (-1 - 0.04) * e = 0.0007524
  // (The value is a small difference of numbers near 1, so float rounding leaves ~1e-7 of noise.)
  float rate = 0.0f;
  // The rate is passed by reference and updated by the call, so it must be checked afterwards and
  // reset before an unrelated case. An infinite speed limit leaves the distance uncapped.
  EXPECT_NEAR(0.0007524f, SmoothDamp(0, 1, rate, 1, kInfinity, 0.02f), 5e-7f);
  EXPECT_NEAR(0.0768652f, rate, 1e-6f);

  // Speed limit 2 units/s with T = 1 s: c is clamped to -2, so the step aims at 2 instead:
  //   t = (2 * -2) * 0.02 = -0.08, rate = 0.16 * e = 0.1537304, value = 2 + (-2.08) * e = 0.0015047
  rate = 0.0f;
  EXPECT_NEAR(0.0015047f, SmoothDamp(0, 10, rate, 1, 2, 0.02f), 5e-7f);
  EXPECT_NEAR(0.1537304f, rate, 1e-6f);
}

TEST(MathFSmoothDamp, StopsOnTheTargetInsteadOfPassingIt) {
  // current 0.99, target 1, rate 5, T 0.1 s, dt 0.02 s would land on 1.0576: it stops at 1, rate 0.
  float rate = 5.0f;
  EXPECT_FLOAT_EQ(1.0f, SmoothDamp(0.99f, 1, rate, 0.1f, kInfinity, 0.02f));
  // The rate must be exactly zero; a leftover speed would push the value off the target on the
  // next step.
  EXPECT_EQ(0.0f, rate);
  // The same from above.
  rate = -5.0f;
  EXPECT_FLOAT_EQ(-1.0f, SmoothDamp(-0.99f, -1, rate, 0.1f, kInfinity, 0.02f));
  EXPECT_EQ(0.0f, rate);
}

TEST(MathFSmoothDamp, SettlesMonotonicallyAndHandlesEdgeInputs) {
  float value = 0.0f, rate = 0.0f;
  for (int i = 0; i < 500; ++i) {
    // 500 steps of 0.02 s make 10 s, over 33 smooth times, so the value has had ample time to
    // settle. The rate carries over between steps and must not be reset inside the loop.
    const float next = SmoothDamp(value, 10, rate, 0.3f, kInfinity, 0.02f);
    EXPECT_GE(next, value);
    EXPECT_LE(next, 10.0f);
    value = next;
  }
  EXPECT_NEAR(10.0f, value, 1e-3f);

  // No time passing changes nothing; a zero smooth time is treated as 1e-4 s and arrives at once.
  rate = 1.0f;
  EXPECT_EQ(3.0f, SmoothDamp(3, 10, rate, 0.3f, kInfinity, 0.0f));
  EXPECT_EQ(1.0f, rate);
  rate = 0.0f;
  // With T = 1e-4, omega is 20000 and x is 400, so e is about 6.6e-8. The value becomes 10 - 2807
  // * e, about 9.9998, inside the tolerance.
  EXPECT_NEAR(10.0f, SmoothDamp(3, 10, rate, 0.0f, kInfinity, 0.02f), 1e-3f);
  EXPECT_TRUE(std::isfinite(rate));
}

TEST(MathFSmoothDamp, VectorMatchesScalarAlongALineAndCapsSpeedByLength) {
  const glm::vec3 direction = glm::normalize(glm::vec3(1, 2, 2));
  glm::vec3 vector_rate(0.0f);
  glm::vec3 vector_value(0.0f);
  float rate = 0.0f, value = 0.0f;
  for (int i = 0; i < 50; ++i) {
    // The cap on the remaining distance is 4 * 0.5 = 2, and the first offset is (2, 4, 4), of
    // length 6. Capping by length keeps its direction, while capping each component would bend it
    // to (2, 2, 2) and break the match with the scalar run.
    vector_value = SmoothDamp(vector_value, direction * 6.0f, vector_rate, 0.5f, 4, 0.02f);
    value = SmoothDamp(value, 6.0f, rate, 0.5f, 4, 0.02f);
    ExpectVecNear(direction * value, vector_value, 1e-4f);
    ExpectVecNear(direction * rate, vector_rate, 1e-3f);
  }
  // Overshooting stops on the target.
  glm::vec3 fast(0, 0, 50);
  ExpectVecNear(glm::vec3(0, 0, 1),
                SmoothDamp(glm::vec3(0, 0, 0.99f), glm::vec3(0, 0, 1), fast, 0.1f, kInfinity, 0.02f));
  ExpectVecNear(glm::vec3(0), fast);
}

}  // namespace
}  // namespace engine
