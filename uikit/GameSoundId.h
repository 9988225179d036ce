#pragma once

// The play field's sounds in UiSounds; played with interrupt.
struct GameSoundId {
    enum : int {
        BulletFired = 4,
        RocketFired = 5,
        LaserFired = 6,
        Explosion = 7,
        MonsterDies = 8,
        HeroDies = 9,
        DoorOpens = 10,
        WallBreaks = 11,        // a reinforced wall
        NestBreeds = 12,
        LoneChainDies = 13,     // a chain-growing monster without followers
        SmallPickUp = 14,
        PickUp = 15,
        BigPickUp = 16,
        KeyTaken = 17,
        DoorLocked = 18,
    };
};
