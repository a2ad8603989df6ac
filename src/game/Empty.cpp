// The game library holds no code of its own yet.
