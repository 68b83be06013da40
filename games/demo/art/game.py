"""What the whole game is made of: the names the generators, scripts and manifest share."""

TITLE = "Lantern Trail"
DESCRIPTION = ("Lantern Trail, the demo game of the Zephrin Engine. Juno the red panda carries "
               "lantern seeds home through Fernhollow and the Cinderworks. All art, music, "
               "sounds, stages and scripts were made for this engine.")

# Object scripts shared by the regular stages, in the game configuration's order: types 2-...
SHARED = ["StageSetup", "HUD", "TitleCard", "Seed", "Spring", "Bristlebug", "Glowfin",
          "MovingPlatform", "Lantern", "PlaneSwitch", "Wisp", "PaletteCycle"]

# Global sound effects, in slot order.
SOUNDS = ["Jump.wav", "Collect.wav", "Spring.wav", "Hurt.wav", "Defeat.wav", "Goal.wav",
          "Scatter.wav", "Select.wav", "Roll.wav"]

GLOBALS = [("Score", 0), ("Seeds", 0), ("Lives", 3), ("Finished", 0)]

# The intro film's picture count and the frame at which the bonus stage ends.
INTRO_FRAMES = 48
BONUS_SEED_GROUPS = 24
BONUS_END = 60 + ((320 + (BONUS_SEED_GROUPS - 1) * 80) * 16 - 100 * 16) // 36 + 30
