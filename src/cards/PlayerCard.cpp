/*
 * Keeps the player's health, shield, delayed heals and staff timers, and turns keys and swipes
 * into moves. Start sets looks and immunities, fills health and runs the first Behave, the turn
 * step that ticks poison, pays a queued heal, ticks the staffs and redraws. Health is written
 * through SetValue, which caps and redraws, except in DeathResist. A hit on the shield only sets a
 * flag, and a later redraw or CheckDivineShield lowers it. Keys and swipes both end in Move, which
 * passes the direction to the board.
 */
#include "cards/PlayerCard.h"

#include <algorithm>

#include "board/CardAnimationManager.h"
#include "board/GameManager.h"
#include "board/RulesHooks.h"
#include "cards/CardKit.h"
#include "cards/CardStatusManager.h"
#include "engine/Camera.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "generation/CardGenerator.h"
#include "persistence/SaveDataManager.h"
#include "presentation/CardAnimator.h"
#include "presentation/ParticleManager.h"
#include "presentation/SpriteAnimation.h"
#include "presentation/UserDidSomethingStupid.h"
#include "progression/PlayerStatManager.h"
#include "progression/Skin.h"
#include "progression/Weapon.h"
#include "progression/WeaponManager.h"
#include "screens/CanvasPopup.h"

namespace gv {

GV_REGISTER_COMPONENT(PlayerCard);

namespace {
constexpr Color kHealGreen{0, 0.8f, 0, 1};
}

void PlayerCard::Load(const Fields& f) {
    Card::Load(f);
    f.Read("FirstDelayedHeal", FirstDelayedHeal);
    f.Read("SecondDelayedHeal", SecondDelayedHeal);
    f.Read("ThirdDelayedHeal", ThirdDelayedHeal);
    f.Read("FourthDelayedHeal", FourthDelayedHeal);
    f.Read("FifthDelayedHeal", FifthDelayedHeal);
}

void PlayerCard::Awake() {
    Card::Awake();
    // Taken here because Start later overwrites both value and OriginValue. MaxHealth returns it
    // when there is no stat manager.
    fallbackMaxHealth = std::max(OriginValue, value);
    GameObject& self = Owner();
    GOHealTickFirst = self.Find("HealTick/1");
    GOHealTickSecond = self.Find("HealTick/2");
    GOHealTickThird = self.Find("HealTick/3");
    GOHealTickFourth = self.Find("HealTick/4");
    WeaponParticlePosition = self.Find("WeaponParticlePosition");
    if (!WeaponParticlePosition) WeaponParticlePosition = &self;
    if (GameObject* weapon = self.Find("ImageWeapon")) ImageWeapon = weapon->GetComponent<Image>();
    // The hook captures nothing and looks the player up at each call, so it holds no pointer to
    // this card; without a player it answers 0.
    RulesHooks::Get().playerMaxHealth = [] {
        PlayerCard* player = kit::Player();
        return player ? player->MaxHealth() : 0;
    };
}

void PlayerCard::Start() {
    WeaponManager* weapons = WeaponManager::Instance();
    if (weapons) {
        if (Weapon* start = weapons->GetStartWeapon()) SetPlayerWeapon(start->sprites);
        std::string robe = kit::StartRobeName();
        // Both flags are assigned outright, so a robe with any other name clears them.
        IsPoisionImmune = robe == "Toxicproof Robe";
        IsFireImmune = robe == "Fireproof Robe";
        if (Skin* skin = weapons->GetStartSkin(); skin && !skin->sprites.empty())
            sprites = skin->sprites;
    }
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->Invoke("SetWeapon", 0.3f);
    CardMovable = true;
    SetValue(MaxHealth());
    // Read back after SetValue, so the starting health is the capped full health.
    OriginValue = Value();
    // This counts as a turn step: a FirstDelayedHeal that was loaded is used up here, and the
    // counter of an equipped staff goes from 1 to 0, so the staff fires at the next Behave.
    Behave();
}

void PlayerCard::Update() {
    Card::Update();
    GameManager* gm = kit::Board();
    if (!gm || !gm->IsGameStart) return;
    const Input& input = GetWorld().GetInput();
    // WASD steer like the arrows, except when the developer keys (A and D among them) are on.
    const bool wasd = !gm->developerKeys;
    // A key that went down this frame counts even when it is already up again: a quick tap
    // (press and release between two frames) is one move, like a key held for a while.
    auto down = [&](Key key) { return input.GetKey(key) || input.GetKeyDown(key); };
    auto held = [&](Key arrow, Key letter) { return down(arrow) || (wasd && down(letter)); };
    const bool steering = held(Key::Left, Key::A) || held(Key::Right, Key::D) || held(Key::Up, Key::W) ||
                          held(Key::Down, Key::S) || down(Key::Space);
    // An open popup (a new staff, a card's description) takes the pointer off the board; the
    // keys wait for it to close as well, or the player walks on beneath it.
    if (steering && CanvasPopup::AnyOpen(GetWorld())) return;
    // One direction per frame: left wins over right, then up, then down. A held key asks for the
    // move again every frame.
    if (held(Key::Left, Key::A))
        Move({-1, 0});
    else if (held(Key::Right, Key::D))
        Move({1, 0});
    else if (held(Key::Up, Key::W))
        Move({0, 1});
    else if (held(Key::Down, Key::S))
        Move({0, -1});
    else if (down(Key::Space)) {
        // Space taps the player's own card, so the keyboard reaches what a tap on it does
        // (its reaction, the guided stage's first step); the move it asks for is refused.
        if (input.GetKeyDown(Key::Space))
            OnClick();
        else
            Move({0, 0});
    } else if (gm->developerKeys)
        DeveloperKeys(input);
}

// Reached only while no steering key is down. L and F act once per press, C and X on every frame
// they are held. L goes straight to SetValue, so the shield does not stop it.
void PlayerCard::DeveloperKeys(const Input& input) {
    if (input.GetKeyDown(Key::L)) {
        SetValue(Value() - 1);
    } else if (input.GetKeyDown(Key::F)) {
        CardAnimationManager* gate = CardAnimationManager::Instance();
        if (!(gate && gate->IsPlayingAnimation()))
            if (CardGenerator* generator = CardGenerator::Instance()) generator->Suffle();
    } else if (input.GetKey(Key::C)) {
        EnableDivineShield();
    } else if (input.GetKey(Key::X)) {
        DisableDivineShield();
    }
}

void PlayerCard::OnPointerDown(const PointerEvent& e) {
    Card::OnPointerDown(e);
    MouseDown(e.position);
}

void PlayerCard::OnPointerUp(const PointerEvent& e) {
    Card::OnPointerUp(e);
    MouseUp(e.position);
}

void PlayerCard::OnClick() {
    if (cardAnimator) cardAnimator->PlayUserDidSomethingStupid();
    if (auto* marker = UserDidSomethingStupid::Instance()) marker->PlayAnimation();
    Card::OnClick();
}

int PlayerCard::MaxHealth() const {
    if (PlayerStatManager* stats = PlayerStatManager::Instance())
        return stats->GetHealthValue(1, 0);
    return fallbackMaxHealth;
}

// Caps at the top only: with a maximum of 50, 45 plus 10 gives 50, but a large hit can leave
// health at 0 or below.
void PlayerCard::SetValue(int v) {
    value = std::min(v, MaxHealth());
    VisualUpdate();
}

// Without a stat manager the base is 1. With base 5, permanent 2, temporary 3 and decrease 4 the
// attack is 6; the sum has no lower bound here.
int PlayerCard::WeaponValue() const {
    PlayerStatManager* stats = PlayerStatManager::Instance();
    int base = stats ? stats->GetSpellDmg(1, 0) : 1;
    if (!cardStatusManager) return base;
    return base + cardStatusManager->PermnIncreaseAttack() +
           cardStatusManager->TempIncreaseAttack() - cardStatusManager->TempDecreaseAttack();
}

// The red flash plays even when the damage is 0 or the shield takes it.
void PlayerCard::DecreaseValue(int num, bool hit) {
    if (cardAnimator) {
        cardAnimator->MakeCardRed();
        cardAnimator->Invoke("MakeCardLight", 0.2f);
    }
    if (num == 0) return;
    if (IsEnableDivineShield) {
        if (cardStatusManager) cardStatusManager->ClearBadStatus();
        // The shield absorbs the whole hit whatever its size. It is only marked here, so further
        // hits before the next redraw are absorbed too.
        IsDisableDivinShield = true;
        return;
    }
    SetTextTopPopup("-" + std::to_string(num), Color::Red());
    SetValue(Value() - num);
    if (hit) RulesHooks::Effect(*this, "Slash");
}

void PlayerCard::Heal(int num) {
    SetValue(Value() + num);
    RulesHooks::Effect(*this, "Heal");
    CheckStatus();
}

// Bypasses the shield. Health 12 with poison 10 leaves 2; health 5 with poison 10 leaves 1.
void PlayerCard::Poison(int num) {
    SetValue(num < Value() ? Value() - num : 1);
    RulesHooks::Effect(*this, "Poison");
    CheckStatus();
}

// Unlike DecreaseValue it ignores the shield and shows no popup or flash.
void PlayerCard::Injure(int num) {
    SetValue(Value() - num);
    CheckStatus();
}

void PlayerCard::DeathResist() {
    EnableDivineShield();
    // Written directly, as raising health to 1 needs no cap: -3 becomes 1, while 7 stays 7.
    value = std::max(Value(), 1);
    VisualUpdate();
}

void PlayerCard::CheckDivineShield() {
    if (!IsDisableDivinShield) return;
    // Cleared before the shield is lowered, so a redraw during the lowering would not start it a
    // second time.
    IsDisableDivinShield = false;
    DisableDivineShield();
}

void PlayerCard::Behave() {
    SetValue(std::min(Value(), MaxHealth()));
    // Poison comes before the heal queue, so a heal can refill what poison took. At 50 of 50,
    // losing 3 and then healing 5 ends at 50; the other order would end at 47.
    PosionTick();
    HealQueueTick();
    StaffTicks();
    VisualUpdate();
    CheckStatus();
}

// Pays the first slot and moves the others one turn closer. Slots 0, 4, 0, 0 heal nothing now and
// become 4, 0, 0, 0, so the 4 arrives next turn.
void PlayerCard::HealQueueTick() {
    if (FirstDelayedHeal + SecondDelayedHeal + ThirdDelayedHeal + FourthDelayedHeal != 0) {
        if (FirstDelayedHeal != 0) {
            SetTextTopPopup("+" + std::to_string(FirstDelayedHeal), kHealGreen);
            RulesHooks::Effect(*this, "Heal");
        }
        SetValue(Value() + FirstDelayedHeal);
        // Shifted front to back, so each slot is read before it is overwritten.
        FirstDelayedHeal = SecondDelayedHeal;
        SecondDelayedHeal = ThirdDelayedHeal;
        ThirdDelayedHeal = FourthDelayedHeal;
        FourthDelayedHeal = FifthDelayedHeal;
        FifthDelayedHeal = 0;
    }
    GameObject* ticks[4] = {GOHealTickFirst, GOHealTickSecond, GOHealTickThird, GOHealTickFourth};
    // Copied after the shift, so the markers show the heals still to come.
    int slots[4] = {FirstDelayedHeal, SecondDelayedHeal, ThirdDelayedHeal, FourthDelayedHeal};
    for (int k = 0; k < 4; ++k)
        if (ticks[k]) ticks[k]->SetActive(slots[k] != 0);
}

void PlayerCard::StaffTicks() {
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons) return;
    // Finds the first equipped weapon of that name, so a duplicate staff adds no second tick.
    auto first = [&](const char* name) -> Weapon* {
        for (Weapon* w : weapons->GetEquipedWeapons())
            if (w->ItemName == name) return w;
        return nullptr;
    };
    if (Weapon* regrowth = first("Staff of regrowth")) {
        // Firing sets the counter to 4 and the same call lowers it to 3, so three quiet calls
        // follow before the next firing. The counter stands still while the staff is not equipped.
        if (NatureHealLeft <= 0) {
            kit::Sfx("ForestActivate");
            if (cardStatusManager)
                cardStatusManager->SetIncreaseHealth3(Weapon::GetEffectDamage(*regrowth, 0));
            RulesHooks::Effect(*this, "Nature");
            NatureHealLeft = 4;
        }
        NatureHealLeft -= 1;
    }
    if (Weapon* darkness = first("Staff of darkness")) {
        if (DarknessLeft <= 0) {
            kit::Sfx("DarkActivate");
            if (cardStatusManager)
                cardStatusManager->SetIncreaseAttackDark(Weapon::GetEffectDamage(*darkness, 0));
            DarknessLeft = 4;
        }
        DarknessLeft -= 1;
    }
}

void PlayerCard::CheckStatus() {
    VisualUpdate();
}

void PlayerCard::VisualUpdate() {
    Card::VisualUpdate();
    if (IsDisableDivinShield) {
        IsDisableDivinShield = false;
        DisableDivineShield();
    }
    int maxHealth = MaxHealth();
    if (GameManager* gm = kit::Board()) {
        // Danger begins at 60 % of the maximum, inclusive: with a maximum of 50, health 30 is
        // danger and 31 is not.
        if (static_cast<float>(maxHealth) * 0.6f >= static_cast<float>(Value()))
            gm->SetPlayerIsDanger();
        else
            gm->SetPlayerIsNotDanger();
    }
    SetTextBotHP(Shown(Value()) + "/" + std::to_string(maxHealth));
    SetTextTopAttack(Shown(WeaponValue()));
}

// The player's card does nothing when interacted with, but returns an empty action that can still
// be called.
Action PlayerCard::Interact(Vector2Int) {
    return [] {};
}

void PlayerCard::Move(Vector2Int direction) {
    if (GameManager* gm = kit::Board()) gm->PlayerMove(direction);
}

void PlayerCard::SetPlayerWeapon(const std::vector<std::string>& pictures) {
    weaponSprites = pictures;
    if (ImageWeapon) SpriteAnimation::Run(*ImageWeapon, pictures);
}

void PlayerCard::MouseDown(Vector2 screen) {
    MouseOriginPosition = Camera::PointerToWorld(screen);
}

void PlayerCard::MouseUp(Vector2 screen) {
    // Swipes are ignored until the tutorial is cleared; the keys do not pass this check.
    if (!SaveDataManager::Data().IsClearTutorial) return;
    MouseCurrentPosition = Camera::PointerToWorld(screen);
    Vector3 d = MouseCurrentPosition - MouseOriginPosition;
    // The distance is in world units. At the default camera size 1280 pixels show 12.8 units, so a
    // swipe must be longer than 200 pixels.
    if (d.Magnitude() <= 2) return;
    Vector2Int direction;
    // The longer axis decides, and a tie goes to the vertical: (3, 1) moves right, (3, 3) moves
    // up.
    if (std::abs(d.x) > std::abs(d.y))
        direction = d.x > 0 ? Vector2Int{1, 0} : Vector2Int{-1, 0};
    else
        direction = d.y > 0 ? Vector2Int{0, 1} : Vector2Int{0, -1};
    Move(direction);
}

}  // namespace gv
