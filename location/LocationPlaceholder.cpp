// Keeps the library non-empty until the device services land.
