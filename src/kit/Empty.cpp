// The kit library holds no code of its own yet.
