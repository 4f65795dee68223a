return { width = 2, height = 2, tilesets = { { name = "t", firstgid = 1, image = "t.png", imagewidth = 64, imageheight = 32, tilewidth = 32, tileheight = 32, tiles = { { id = 0, properties = { ["isPhysical"] = true } }, { id = "x" } } } },
  layers = {
    { type = "tilelayer", name = "a", width = 2, height = 2, data = { 1, 0x80000001, 2, 0 } },
    { type = "group", name = "g", layers = {} },
    { type = "tilelayer", name = "b", encoding = "base64", compression = "zlib", data = "eJxjZGBgAAAADAAC" },
    { type = "tilelayer", name = "c", data = { 1, -1 } },
    { type = "objectgroup", name = "o", objects = { { name = "x", x = 1, y = 2, polygon = { { x = 0, y = 0 } }, properties = { a = 1 } } } }
  }
}
