"""The game's palette. Enemies are dark, earthy and spiky; troops light, steel and blue, round;
pickups the brightest things on the field. Hues come from a colour-blind-safe set
(orange, sky blue, bluish green, yellow, blue, vermilion, reddish purple), but every pair
that must be told apart also differs in value and in shape."""

INK = "#1d1a26"
WHITE = "#fbf7ee"
SHADOW = "#1d1a26"

# goblins: olive and moss skins of middle-dark value, leather and rust
GOB_SKIN = "#6f8232"
GOB_SKIN_DARK = "#566a2c"
GOB_SKIN_PALE = "#9aa356"
GOB_EYE = "#f0e442"
LEATHER = "#6b4a2e"
LEATHER_DARK = "#4a3322"
RAG = "#8c6f4e"
RUST = "#9a5a34"
IRON = "#6d7078"
IRON_DARK = "#4a4c55"
BONE = "#e8dcc0"
WOOD = "#9b6a3c"
WOOD_DARK = "#6e4928"
VERMILION = "#d55e00"
PURPLE = "#8e4fa0"
PURPLE_DARK = "#5c2f6e"

# troops: steel, cloth of the castle's blue, gold trim
STEEL = "#cfd8e0"
STEEL_DARK = "#9aa7b4"
BLUE = "#2f78c4"
BLUE_DARK = "#1f5592"
SKY = "#56b4e9"
GOLD = "#e6b43a"
SKIN = "#f1c9a0"
CLOTH_WHITE = "#efe9dc"

# pickups and spells
COIN = "#f5c542"
COIN_DARK = "#c98f1e"
ENERGY = "#7fe3ff"
ENERGY_DARK = "#2f9fd0"
FIRE_CORE = "#fff2a8"
FIRE = "#ffb02e"
FIRE_OUT = "#e66a1a"
EVIL_FIRE = "#c879e8"
EVIL_FIRE_CORE = "#f3d9ff"
EVIL_FIRE_DARK = "#7a2fa0"
STONE = "#a39e93"
STONE_DARK = "#756f66"
BOOST = "#f0e442"
SLOW = "#9fd8ff"

# the castle
WALL = "#d9cfbd"
WALL_DARK = "#b3a690"
ROOF = "#2f6bb0"
ROOF_DARK = "#214e85"
