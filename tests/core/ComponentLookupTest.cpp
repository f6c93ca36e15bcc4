#include <gtest/gtest.h>

#include "core/CoreFixture.h"

namespace spruce::test {
namespace {

class Shape : public Component {};
class Round : public Shape {};
class Ball : public Round {};
class Label : public Component {};

// Whether a class is a T is remembered per pair of classes, so each answer is asked twice: the first
// time works it out, the second reads it back; both must agree with the class tree.
TEST_F(EngineTest, ComponentsAreFoundByEveryClassTheyAre) {
  GameObject& ball = GameObject::create("ball");
  Ball& b = ball.addComponent<Ball>();
  Label& l = ball.addComponent<Label>();
  GameObject& disc = GameObject::create("disc");
  Round& r = disc.addComponent<Round>();

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first asked" : "asked again");
    EXPECT_EQ(ball.getComponent<Shape>(), &b);
    EXPECT_EQ(ball.getComponent<Round>(), &b);
    EXPECT_EQ(ball.getComponent<Ball>(), &b);
    EXPECT_EQ(ball.getComponent<Label>(), &l);
    EXPECT_EQ(disc.getComponent<Shape>(), &r);
    EXPECT_EQ(disc.getComponent<Ball>(), nullptr) << "a base is not its derived class";
    EXPECT_EQ(disc.getComponent<Label>(), nullptr);
    EXPECT_EQ(ball.getComponents<Component>().size(), 2u);
    EXPECT_EQ(ball.getComponents<Shape>(), std::vector<Shape*>{&b});
  }
  // A second object of a class already asked about is answered from the table.
  GameObject& other = GameObject::create("other");
  Ball& second = other.addComponent<Ball>();
  EXPECT_EQ(other.getComponent<Round>(), &second);
  EXPECT_EQ(other.getComponent<Label>(), nullptr);
}

}  // namespace
}  // namespace spruce::test
