#pragma once
// A small washing-machine level in front of the camera: five pieces of
// laundry along the bottom of the screen, the door in the middle, the drum's
// drop zone above it and the basket's to the right, the slot at the opening
// below the door, the machine, five hint pointers and the clean looks.
// Pieces reach a zone by being put inside its trigger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/levels/ClickOpenDoor.h"
#include "game/levels/CollitionObject.h"
#include "game/levels/Drag3DXY.h"
#include "game/levels/WashingMachineLevel.h"
#include "interaction/InteractionFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace spruce::test {

class WashingMachineTest : public InteractionTest {
 protected:
  WashingMachineTest() {
    Engine::BuildScope scope;
    level = &GameObject::create("Level").addComponent<WashingMachineLevel>();
    for (int i = 0; i < 5; ++i) {
      GameObject& piece = GameObject::create("Piece" + std::to_string(i));
      piece.setTag("Item");
      piece.transform().setPosition(Vec3(-3.f + 1.5f * static_cast<float>(i), -2.5f, 10.f));
      piece.addComponent<SkinnedMeshRenderer>(crumpleMesh(), Material::make("Dirty")).setBlendShapeWeight(0, 100.f);
      piece.addComponent<BoxCollider>(Vec3(0.5f)).setEnabled(false);
      piece.addComponent<Drag3DXY>().useClamp = false;
      level->Clothes.emplace_back(&piece);
      level->CleanMaterials.push_back(Material::make("Clean" + std::to_string(i)));
      GameObject& hint = GameObject::create("Pointer" + std::to_string(i));
      hint.setActive(i == 0);
      level->Pointers.emplace_back(&hint);
    }
    drum = &zone("Drum", Vec3(0.f, 2.f, 10.f), false, 4);
    basket = &zone("Basket", Vec3(4.f, 2.f, 10.f), true, 5);
    level->Collider = &drum->gameObject();
    level->FinalColider = &basket->gameObject();

    door = &GameObject::create("Door");
    door->transform().setPosition(Vec3(0.f, 0.f, 10.f));
    door->addComponent<BoxCollider>(Vec3(1.f));
    Animator& swing = door->addComponent<Animator>();
    swing.addBool("Open");
    swing.addBool("Close");
    bubbles = &GameObject::create("Bubbles");
    bubbles->setActive(false);
    doorTaps = &door->addComponent<ClickOpenDoor>();
    doorTaps->BubblePartical = bubbles;
    level->MachineDoor = door;

    machine = &GameObject::create("Machine");
    machine->addComponent<Animator>().setEnabled(false);
    level->Machine = machine;
    opening = &GameObject::create("AftercleanPoints");
    opening->transform().setPosition(Vec3(-4.f, 1.5f, 10.f));
    GameObject::create("Slot", &opening->transform());
    level->AftercleanPoints = opening;
  }
  ~WashingMachineTest() override { WashingMachineLevel::Insrtance.reset(); }

  // One triangle whose only blend shape lifts it.
  static std::shared_ptr<Mesh> crumpleMesh() {
    auto mesh = std::make_shared<Mesh>("Cloth");
    mesh->setPositions({Vec3(0.f), Vec3(0.f, 0.f, 0.2f), Vec3(0.2f, 0.f, 0.f)});
    mesh->setIndices({0, 1, 2});
    mesh->addBlendShape({"Crumpled", {Vec3(0.f, 0.1f, 0.f), Vec3(0.f, 0.1f, 0.f), Vec3(0.f, 0.1f, 0.f)}, {}});
    return mesh;
  }

  CollitionObject& zone(const std::string& name, const Vec3& at, bool final, int slots) {
    GameObject& o = GameObject::create(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>(Vec3(1.f)).setTrigger(true);
    for (int i = 0; i < slots; ++i) GameObject::create("Slot" + std::to_string(i), &o.transform());
    o.setActive(false);
    CollitionObject& c = o.addComponent<CollitionObject>();
    c.final = final;
    return c;
  }

  GameObject& piece(int i) { return *level->Clothes[i]; }
  float crumple(int i) { return piece(i).getComponent<SkinnedMeshRenderer>()->blendShapeWeight(0); }
  bool colliderOn(GameObject& o) {
    const auto* box = o.getComponent<BoxCollider>();
    return box && box->enabled();
  }
  bool shown(int pointer) { return level->Pointers[pointer]->activeSelf(); }
  // The zone whose slot holds the piece, or null.
  const GameObject* holder(int i) {
    const Transform* slot = piece(i).transform().parent();
    return slot && slot->parent() ? &slot->parent()->gameObject() : nullptr;
  }
  void putInto(int i, const CollitionObject& target) {
    piece(i).transform().setPosition(target.transform().position());
  }
  void tapDoor() {
    const Vec2 at = screenOf(*door);
    down(at);
    frames(1);
    up(at);
    frames(1);
  }
  // Opens the door and loads the first `count` pieces into the drum, each
  // once the drum is free again.
  void load(int count) {
    tapDoor();
    for (int i = 0; i < count; ++i) {
      putInto(i, *drum);
      frames(2);
      ASSERT_EQ(holder(i), &drum->gameObject()) << "piece " << i;
      run(1.05);
    }
  }
  bool doorBool(const char* name) { return door->getComponent<Animator>()->getBool(name); }
  long effectCount(const std::string& clip) {
    const auto all = effects();
    return std::count(all.begin(), all.end(), clip);
  }

  WashingMachineLevel* level = nullptr;
  CollitionObject* drum = nullptr;
  CollitionObject* basket = nullptr;
  GameObject* door = nullptr;
  ClickOpenDoor* doorTaps = nullptr;
  GameObject* bubbles = nullptr;
  GameObject* machine = nullptr;
  GameObject* opening = nullptr;
};

}  // namespace spruce::test
