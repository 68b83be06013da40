"""What the whole game is made of: the names the generators, scripts and manifest share."""

TITLE = "Lantern Trail"
DESCRIPTION = ("Lantern Trail, the demo game of the Zephrin Engine. Juno the red panda carries "
               "lantern seeds home through Fernhollow and the Cinderworks. All art, music, "
               "sounds, stages and scripts were made for this engine.")

# Object scripts shared by the regular stages, in the game configuration's order: types 2-...
SHARED = ["StageSetup", "HUD", "TitleCard", "Seed", "Spring", "Bristlebug", "Glowfin",
          "MovingPlatform", "Lantern", "PlaneSwitch", "Wisp", "PaletteCycle", "Waypost",
          "Hopcap", "Warden", "SkyLantern", "LifeLantern", "Snuffwing", "Spikes", "Crusher",
          "PitSign", "Water"]

# Global sound effects, in slot order.
SOUNDS = ["Jump.wav", "Collect.wav", "Spring.wav", "Hurt.wav", "Defeat.wav", "Goal.wav",
          "Scatter.wav", "Select.wav", "Roll.wav", "Sting.wav", "Tick.wav", "Tally.wav", "Life.wav"]

# NextLife: the seed count that gives the next life. GameOver: the title shows the game-over
# screen, which continues at ContinueList/ContinuePos. Practice: a stage picked on its own in
# the title menu (back to the title after it). Tally, TallyTime, TallySeeds: the goal's tally. CheckX, CheckY: the
# last waypost passed in this act (0: none), where a new try starts. BossHits: the hits the
# foundry's warden still takes (the lantern stays dark while above 0).
# Attract: 1 while the title's attract run plays, 2 on the way back to the title. TallyAll: the
# tally's whole bonus, so the HUD can light its lanterns as it is counted in. BonusCaught: the
# seeds caught in the orchard bonus, for its result. SkyLit: the hidden sky lantern was lit in this
# act, so its tally leads to the lantern sky, which then goes on at SkyReturnList/SkyReturnPos.
# SkyCaught: the flames caught there, for its result. BossKind: which keeper BossHits counts for
# (0 the warden, 1 the snuffwing), so the HUD draws its marks.
GLOBALS = [("Score", 0), ("Seeds", 0), ("Lives", 3), ("Finished", 0), ("NextLife", 100),
           ("GameOver", 0), ("ContinueList", 0), ("ContinuePos", 0), ("Practice", 0),
           ("Tally", 0), ("TallyTime", 0), ("TallySeeds", 0), ("CheckX", 0), ("CheckY", 0),
           ("BossHits", 0), ("Attract", 0), ("TallyAll", 0), ("BonusCaught", 0),
           ("SkyLit", 0), ("SkyReturnList", 0), ("SkyReturnPos", 0), ("SkyCaught", 0),
           ("BossKind", 0)]

# The intro film's picture count and the frame at which the bonus stage ends.
INTRO_FRAMES = 48
BONUS_SEED_GROUPS = 24
BONUS_END = 60 + ((320 + (BONUS_SEED_GROUPS - 1) * 80) * 16 - 100 * 16) // 36 + 30
# the seeds of the bonus: one a group, and a second in every third group
BONUS_SEEDS = BONUS_SEED_GROUPS + BONUS_SEED_GROUPS // 3
# how long the bonus shows its result before it fades
BONUS_RESULT = 100

# The lantern sky: flame groups (one flame each, a second in every third), the frame its last
# flame has passed, and how long its result shows before it fades.
SKY_GROUPS = 20
SKY_FLAMES = SKY_GROUPS + SKY_GROUPS // 3
SKY_SPEED = 40
SKY_END = 60 + ((320 + (SKY_GROUPS - 1) * 80) * 16 - 100 * 16) // SKY_SPEED + 30
SKY_RESULT = 150
