// Seats: the nearest seat of the scene, the sit button and E, chairs and cars, standing up, and a
// seat that goes away while the player sits in it.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/game/SeatFixture.h"

using namespace engine;
using namespace game;

namespace {

// Plays sitting down and standing up from the player's side and checks which seat, camera,
// interface group and body are switched on. Each test calls `BuildSeats` first, adds seats with
// `Chair` or `FromTemplate`, and runs frames where the trigger volumes have to notice the player.
// Two choices are kept apart: `last_vehicle` is the seat whose volume was entered last and governs
// the sit button, while `SitDown` takes the nearest enabled seat by distance and keeps it in
// `last_sitdown`. A second `SitDown` while seated stands the player up.
class SeatsTest : public testing_support::SeatFixture {};

TEST_F(SeatsTest, TheNearestSeatOfTheSceneIsTakenWhateverVolumeThePlayerStandsIn) {
  BuildSeats();
  // The volume reaches 4.5 m from the chair, so from z = -3.5 up to z = 1, and the player at z = 0
  // is inside it.
  Sitdown* chair = Chair("Chair", {0, 0.5f, -3.5f}, 9.f);  // a large volume reaching the player
  Sitdown* car = FromTemplate("Car", {3, 0, 0});           // its volume starts 0.8 m to the player's right
  Sitdown* far_car = FromTemplate("Car", {0, 0, -30});
  WalkTo({0, 1, 0});
  ASSERT_TRUE(sit_button->active_self());
  ASSERT_EQ(helper->last_vehicle.Get(), chair->scene_object()) << "only the chair's volume holds the player";
  // Distances count the height as well: the car is sqrt(9 + 1) = 3.16 m away, the chair sqrt(12.25
  // + 0.25) = 3.54 m. The car wins although the button was offered by the chair's volume.
  helper->SitDown();
  EXPECT_TRUE(car->sit) << "3.2 m to the car's pivot, 3.5 m to the chair's";
  EXPECT_FALSE(chair->sit);
  EXPECT_FALSE(far_car->sit);
  EXPECT_EQ(helper->last_sitdown.Get(), car);
}

TEST_F(SeatsTest, OfTwoSeatsAtTheSameDistanceTheFirstFoundWins) {
  BuildSeats();
  // The seats are made in this order, and a later one must be strictly nearer to replace an
  // earlier one. A comparison that also accepted equal distances would end on the second.
  Sitdown* first = Chair("First", {-2, 1, 0});
  Sitdown* second = Chair("Second", {2, 1, 0});
  helper->SitDown();  // the player is 2 m from each
  EXPECT_TRUE(first->sit);
  EXPECT_FALSE(second->sit);
}

TEST_F(SeatsTest, WithNoSeatSittingDownChangesNothing) {
  BuildSeats();
  // `BuildSeats` makes no seat, so the search finds nothing. The player must not be switched off
  // in that case, as there would be no seat to stand up from.
  helper->SitDown();
  EXPECT_FALSE(Seated());
  EXPECT_TRUE(body->active_self());
  EXPECT_EQ(gui->controller_type, ControllerType::Player);
}

TEST_F(SeatsTest, LeavingOverlappingVolumesHidesTheButtonOnlyForTheSeatEnteredLast) {
  BuildSeats();
  Chair("A", {0, 1, 0}, 4.f);               // x from -2 to 2
  Sitdown* b = Chair("B", {3, 1, 0}, 4.f);  // x from 1 to 5
  // The capsule's radius of 0.4 counts too. At -1.5 it spans -1.9 to -1.1 and touches just A; at
  // 1.6 it spans 1.2 to 2.0 and is in both; at 3.5 it has left A, which ends at 2.
  WalkTo({-1.5f, 1, 0});
  EXPECT_TRUE(sit_button->active_self());
  WalkTo({1.6f, 1, 0});  // in both: B entered last
  EXPECT_EQ(helper->last_vehicle.Get(), b->scene_object());
  WalkTo({3.5f, 1, 0});  // out of A only
  EXPECT_TRUE(sit_button->active_self()) << "leaving A, which was not entered last, keeps the button";
  WalkTo({8, 1, 0});  // out of B
  EXPECT_FALSE(sit_button->active_self());
  EXPECT_EQ(helper->last_vehicle.Get(), b->scene_object()) << "the last seat entered is kept";
}

TEST_F(SeatsTest, OnlyTheTaggedPlayerOffersASeat) {
  BuildSeats();
  Chair("A", {6, 1, 0}, 3.f);
  SceneObject* crate = Make("Crate");
  crate->transform()->SetPosition({6, 1, 0});
  crate->Add<BoxCollider>();
  // Kinematic like the player's body, so it stays in the volume for all three frames and differs
  // from the player by its tag. The player stands at x = 0, outside the volume, which starts at
  // 4.5.
  crate->Add<Rigidbody>()->SetIsKinematic(true);
  Frames(3);
  EXPECT_FALSE(sit_button->active_self());
  EXPECT_FALSE(helper->last_vehicle);
}

// A chair is a seat, not a car: its own camera, kept level on a tipped chair and turned by the
// mouse, the chair's interface instead of the driving one, and W moves nothing.
TEST_F(SeatsTest, AChairShowsItsOwnLevelCameraTurnedByTheMouseAndNoDrivingInterface) {
  BuildSeats();
  SceneObject* seat_gui = Make("Seat");
  seat_gui->SetActive(false);
  gui->seat_gui = seat_gui;
  Sitdown* chair = FromTemplate("Armchair", {0, 0, 1.5f});
  SceneObject* view = chair->camera.Get();
  ASSERT_TRUE(view) << "the armchair brings a camera of its own";
  chair->transform()->SetRotation(Euler(0, 30, 25));  // knocked over on its side
  // Keeps the chair in its tipped pose. A free body would roll or settle, and the checks for a
  // level view and an unmoved chair would then depend on physics.
  Body(chair)->SetIsKinematic(true);
  Frames(2);
  EXPECT_FALSE(view->active_self()) << "nobody sits there yet";

  helper->SitDown();
  EXPECT_TRUE(Seated());
  EXPECT_TRUE(chair->sit);
  EXPECT_FALSE(body->active_self()) << "the player's body is switched off while seated";
  EXPECT_TRUE(view->active_self());
  EXPECT_EQ(gui->controller_type, ControllerType::Car) << "the driving state, as for any seat";
  EXPECT_TRUE(gui->in_chair());
  EXPECT_FALSE(car_gui->active_self()) << "no pedals or driving hints in a chair";
  EXPECT_TRUE(seat_gui->active_self());
  EXPECT_FALSE(play_gui->active_self());
  EXPECT_FALSE(rig->scene_object()->active_self()) << "a chair is no car";
  Frames(1);
  // The right vector has no height when the view does not roll. A camera that simply followed the
  // chair would inherit its 25 degree tilt.
  EXPECT_NEAR(view->transform()->right().y, 0.f, 1e-4f) << "level on a tipped chair";

  Input::SetCursorLocked(true);
  const glm::vec3 before = view->transform()->forward();
  Input::FeedMouseMove({40, 0});
  Frames(1);
  const glm::vec3 after = view->transform()->forward();
  // The dot product of two unit vectors is 1 when they agree; below 0.999 the view has turned by
  // more than about 2.5 degrees.
  EXPECT_LT(glm::dot(before, after), 0.999f) << "the mouse turns the view";
  EXPECT_NEAR(view->transform()->right().y, 0.f, 1e-4f) << "and it stays level";

  const glm::vec3 at = chair->transform()->position();
  Key(KeyCode::KeyW, true);
  Frames(10);
  Key(KeyCode::KeyW, false);
  EXPECT_LT(glm::length(chair->transform()->position() - at), 1e-3f) << "W moves nothing";
  EXPECT_FALSE(body->active_self());
  EXPECT_TRUE(seat_gui->active_self());

  // Standing up has to undo each switch made by sitting down: the body, the chair's camera, the
  // interface groups and the controller type. A missed one would leave the player on foot with a
  // seat's view or interface.
  helper->SitDown();
  EXPECT_FALSE(Seated());
  EXPECT_FALSE(chair->sit);
  EXPECT_TRUE(body->active_self());
  EXPECT_FALSE(view->active_self());
  EXPECT_EQ(gui->controller_type, ControllerType::Player);
  EXPECT_FALSE(gui->in_chair());
  EXPECT_FALSE(seat_gui->active_self());
  EXPECT_FALSE(car_gui->active_self());
  EXPECT_TRUE(play_gui->active_self());
  EXPECT_FALSE(helper->last_sitdown);
}

TEST_F(SeatsTest, ECannotSitOrStandWhileAMenuCoversTheMap) {
  BuildSeats();
  // A new object is active until told otherwise, so the menu counts as open from the first frame
  // on.
  SceneObject* pause = Make("PauseMenu");
  gui->pauseMenu = pause;
  Sitdown* chair = Chair("Chair", {0, 1, 1});
  Frames(2);
  // The button is on because the chair's volume, z from 0 to 2, overlaps the player's capsule.
  // With that condition met, the open menu alone is what stops E.
  ASSERT_TRUE(sit_button->active_self());
  Tap(KeyCode::KeyE);
  EXPECT_FALSE(chair->sit) << "the pause menu is open";
  pause->SetActive(false);
  Tap(KeyCode::KeyE);
  EXPECT_TRUE(chair->sit);
  pause->SetActive(true);
  Tap(KeyCode::KeyE);
  EXPECT_TRUE(chair->sit) << "nor does it stand the player up behind the menu";
}

TEST_F(SeatsTest, AChairWithoutACameraOnlySwitchesThePlayerOff) {
  BuildSeats();
  // `Chair` sets no camera, so this covers the empty case: sitting and standing must both work
  // without a view to switch.
  Sitdown* chair = Chair("Stool", {0, 1, 1});
  helper->SitDown();
  EXPECT_TRUE(chair->sit);
  EXPECT_FALSE(body->active_self());
  EXPECT_EQ(gui->controller_type, ControllerType::Car);
  helper->SitDown();
  EXPECT_TRUE(body->active_self());
}

TEST_F(SeatsTest, EWorksOnlyUnderTheKeyboardSchemeAndWhileTheButtonsOwnFlagIsOn) {
  struct Case {
    PlatformManager::Control control;
    bool button_on;
    bool parent_hidden;
    bool sits;
  };
  // Each row changes one condition from the first. The second row hides the parent, so the button
  // is not visible although its own flag is on, and E still works.
  const Case cases[] = {
      {PlatformManager::Control::Pc, true, false, true},
      {PlatformManager::Control::Pc, true, true, true},  // its own flag, whatever its parent
      {PlatformManager::Control::Pc, false, false, false},
      {PlatformManager::Control::Mobile, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pc " << (c.control == PlatformManager::Control::Pc) << " button "
                                      << c.button_on << " hidden parent " << c.parent_hidden);
    // Clears what the previous case left in the engine. The layer names have to be loaded again
    // afterwards, as in `SetUp`, and `BuildSeats` then replaces the fixture's pointers to the old
    // objects.
    EngineContext::Current().Reset();
    ContentLoader::LoadBuildSettings();
    BuildSeats(c.control);
    // The volume spans x from 19 to 21 and never meets the player at 0, so it cannot switch the
    // button on or off behind the test's back. E can still choose the chair, since distance sets
    // no limit here.
    Sitdown* chair = Chair("Chair", {20, 1, 0});  // far away: no volume reached
    SceneObject* hud = Make("Hud");
    sit_button->transform()->SetParent(hud->transform(), false);
    hud->SetActive(!c.parent_hidden);
    helper->ActiveButton(c.button_on);
    Frames(1);
    Tap(KeyCode::KeyE);
    EXPECT_EQ(chair->sit, c.sits);
    // In the cases where nobody sat down there is no one to stand up, and a second press would
    // test nothing new.
    if (!c.sits) continue;
    Tap(KeyCode::KeyE);
    EXPECT_FALSE(chair->sit) << "the same key stands the player up";
    EXPECT_TRUE(body->active_self());
  }
}

TEST_F(SeatsTest, SittingDoesNotTakeAwayTheButtonThatStandsThePlayerUp) {
  BuildSeats();
  Sitdown* car = FromTemplate("Car", {0, 0, 3});
  Frames(2);
  ASSERT_TRUE(sit_button->active_self()) << "the player stands in the car's volume";
  Tap(KeyCode::KeyE);
  ASSERT_TRUE(car->sit);
  // Switching the body off takes it out of the volume. If that counted as walking out, the button
  // would go, and E, which needs its flag, could no longer stand the player up.
  Frames(5);
  EXPECT_TRUE(sit_button->active_self()) << "the body switched off has not walked out of the volume";
  Tap(KeyCode::KeyE);
  EXPECT_FALSE(car->sit);
  EXPECT_TRUE(body->active_self());
}

TEST_F(SeatsTest, ACarShowsTheChaseCameraAndRunsItsEngineWhileSeated) {
  BuildSeats();
  Sitdown* car = FromTemplate("Car", {0, 0, 3});
  auto* audio = car->scene_object()->Get<CarAudio>();
  Frames(2);
  helper->SitDown();
  EXPECT_TRUE(rig->scene_object()->active_self());
  // The rig's target and its body are checked separately because standing up clears the target but
  // leaves the body in place.
  EXPECT_EQ(rig->m_Target.Get(), car->transform());
  EXPECT_EQ(rig->targetRigidbody.Get(), Body(car));
  EXPECT_TRUE(audio->playing());
  EXPECT_EQ(gui->controller_type, ControllerType::Car);
  helper->SitDown();
  EXPECT_FALSE(rig->scene_object()->active_self());
  EXPECT_FALSE(rig->m_Target);
  EXPECT_EQ(rig->targetRigidbody.Get(), Body(car)) << "an empty target leaves the body as it was";
  EXPECT_FALSE(audio->playing());
}

TEST_F(SeatsTest, StandingUpPutsThePlayerToTheRightOfACarTurnedNinetyDegrees) {
  BuildSeats();
  Sitdown* car = FromTemplate("Car", {10, 0, 0}, 90);  // facing +x: its right is -z
  helper->SitDown();
  // No frame runs between sitting down and standing up, so the car cannot settle or roll and its
  // position holds for the comparison. With the car at (10, 0, 0) the player lands at (10, 2,
  // -1.5).
  const glm::vec3 seat = car->transform()->position();
  helper->SitDown();
  const glm::vec3 p = body->transform()->position();
  EXPECT_NEAR(p.x, seat.x, 1e-4);
  EXPECT_NEAR(p.y, seat.y + 2, 1e-4);
  EXPECT_NEAR(p.z, seat.z - 1.5f, 1e-4);
  EXPECT_EQ(body->transform()->rotation(), glm::quat(1, 0, 0, 0)) << "the player's rotation is not changed";
}

TEST_F(SeatsTest, LeavingACarLetsGoOfEveryControlOnceAndAppliesNoHandbrake) {
  BuildSeats();
  Sitdown* car = FromTemplate("Car", {0, 0, 3});
  CarController* controller = Controller(car);
  Frames(60);  // settle on the springs
  Tap(KeyCode::KeyE);
  Key(KeyCode::KeyW, true);
  Key(KeyCode::KeyD, true);
  Frames(90);
  ASSERT_GT(controller->ForwardSpeed(), 3.f);
  // W and D together give a vector of length 1, so steering gets sqrt(0.5), about 0.71, of the
  // full angle and not all of it.
  ASSERT_NEAR(controller->CurrentSteerAngle(), controller->maxSteerAngle * std::sqrt(0.5f), 0.01f);

  Tap(KeyCode::KeyE);  // W and D still held
  ASSERT_FALSE(car->sit);
  // Taken after the player has left, as the base for the bounds below. From 5 m/s, for example,
  // the car must still do more than 4 after 30 frames, yet less than 5: braking would break the
  // lower bound, a stuck throttle the upper one.
  const float speed = controller->ForwardSpeed();
  Frames(30);
  EXPECT_EQ(controller->CurrentSteerAngle(), 0.f)
      << "steering let go, and the held keys reach the car no more";
  EXPECT_GT(controller->ForwardSpeed(), 0.8f * speed) << "no throttle, no brake, no handbrake: it rolls on";
  EXPECT_LT(controller->ForwardSpeed(), speed);
}

TEST_F(SeatsTest, AParkedCarGetsNoDriveCalls) {
  BuildSeats();
  Sitdown* car = FromTemplate("Car", {0, 0, 8});
  Chair("Stool", {0, 1, 1});
  CarController* controller = Controller(car);
  Frames(30);
  // The stool is about 1 m from the player and the car 8 m, so `SitDown` takes the stool. If the
  // held W and D reached the parked car as well, its steering would swing from this -0.5 to the
  // other side and it would drive off.
  controller->Move(-0.5f, 0, 0, 0);  // what a driver left it with
  helper->SitDown();                 // into the nearer stool
  Key(KeyCode::KeyW, true);
  Key(KeyCode::KeyD, true);
  const glm::vec3 parked = car->transform()->position();
  Frames(60);
  EXPECT_FLOAT_EQ(controller->CurrentSteerAngle(), -0.5f * controller->maxSteerAngle);
  EXPECT_LT(glm::length(car->transform()->position() - parked), 0.05f);
}

TEST_F(SeatsTest, AnOccupiedSeatThatGoesAwayGivesThePlayerBackOnFoot) {
  enum class Loss { Destroyed, Deactivated, ComponentDisabled };
  // Three ways to lose a seat that must end the same for the player. In the first the object is
  // gone; in the other two it still exists and can be asked about its state.
  for (Loss loss : {Loss::Destroyed, Loss::Deactivated, Loss::ComponentDisabled}) {
    SCOPED_TRACE(static_cast<int>(loss));
    EngineContext::Current().Reset();
    ContentLoader::LoadBuildSettings();
    BuildSeats();
    Sitdown* car = FromTemplate("Car", {0, 0, 3});
    // A checked reference, because in the first case the sound is destroyed along with the car. It
    // is tested for being alive before `playing` is asked.
    Ref<CarAudio> audio = car->scene_object()->Get<CarAudio>();
    Frames(2);
    Tap(KeyCode::KeyE);
    ASSERT_TRUE(car->sit);
    ASSERT_TRUE(audio->playing());
    // The pose is copied while the car still exists, since after `Destroy` its transform can no
    // longer be read.
    const glm::vec3 seat = car->transform()->position();
    const glm::vec3 right = car->transform()->right();
    switch (loss) {
      case Loss::Destroyed:
        World::Destroy(car->scene_object());
        break;  // an undo of its spawn
      case Loss::Deactivated:
        car->scene_object()->SetActive(false);
        break;
      case Loss::ComponentDisabled:
        car->SetEnabled(false);
        break;
    }
    // Gives the game a frame to notice the loss; no one calls `SitDown` here to stand the player
    // up.
    Frames(1);
    EXPECT_TRUE(body->active_self());
    // The same place as when leaving on purpose, 1.5 m to the right and 2 m up, worked out from
    // the pose before the loss. The margin of 5 cm allows for small movement of the car in that
    // frame.
    EXPECT_LT(glm::length(body->transform()->position() - (seat + right * 1.5f + glm::vec3(0, 2, 0))), 0.05f);
    EXPECT_FALSE(rig->scene_object()->active_self());
    EXPECT_FALSE(rig->m_Target);
    EXPECT_FALSE(audio && audio->playing());
    EXPECT_FALSE(sit_button->active_self());
    EXPECT_FALSE(Seated());
    EXPECT_FALSE(helper->last_sitdown) << "no seat is left occupied";
    EXPECT_EQ(gui->controller_type, ControllerType::Player) << "the interface is back to walking";
    EXPECT_FALSE(car_gui->active_self());
    EXPECT_TRUE(play_gui->active_self());
    // `car` is a plain pointer and must not be followed once the object has been destroyed.
    if (loss != Loss::Destroyed) {
      EXPECT_FALSE(car->sit);
    }

    // E (with the button shown again by a seat's volume) chooses a seat afresh.
    Sitdown* chair = Chair("Chair", body->transform()->position(), 3.f);
    // Losing the car hid the button, and E does nothing without it. The new chair stands exactly
    // where the player is, so its volume reports the player in these frames and shows the button
    // again.
    Frames(2);
    Tap(KeyCode::KeyE);
    EXPECT_TRUE(chair->sit);
  }
}

TEST_F(SeatsTest, ASeatThatGoesAwayUnoccupiedOnlyHidesTheButtonIfItWasEnteredLast) {
  BuildSeats();
  Sitdown* a = Chair("A", {0, 1, 0}, 3.f);
  // Frames run before B is made so that A is entered first for certain. At x = 0 the player is
  // inside both volumes, A from -1.5 to 1.5 and B from -0.5 to 2.5.
  Frames(3);
  Sitdown* b = Chair("B", {1, 1, 0}, 3.f);  // entered after A
  Frames(3);
  ASSERT_EQ(helper->last_vehicle.Get(), b->scene_object());
  // A was not the last one entered, so its removal leaves the button to B. Destroying B afterwards
  // takes away the seat the button stands for, and the button goes with it.
  World::Destroy(a->scene_object());
  Frames(1);
  EXPECT_TRUE(sit_button->active_self());
  World::Destroy(b->scene_object());
  Frames(1);
  EXPECT_FALSE(sit_button->active_self());
  EXPECT_TRUE(body->active_self());
  EXPECT_EQ(gui->controller_type, ControllerType::Player);
}

TEST_F(SeatsTest, ADisabledSeatIsNotTaken) {
  BuildSeats();
  Sitdown* near = Chair("Near", {0, 1, 1});
  Sitdown* far = Chair("Far", {0, 1, 5});
  // Only the component is switched off; the object and its volume stay. At 1 m it would win over
  // the seat at 5 m if the search looked at distance alone.
  near->SetEnabled(false);
  helper->SitDown();
  EXPECT_FALSE(near->sit);
  EXPECT_TRUE(far->sit);
}

}  // namespace
