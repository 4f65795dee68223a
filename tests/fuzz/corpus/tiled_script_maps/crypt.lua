-- The crypt of crypt_*.tmx, as the editor's script export writes it.
return {
  version = 1.0,
  orientation = "orthogonal",
  renderorder = "right-down",
  width = 4,
  height = 3,
  tilewidth = 32,
  tileheight = 0x20,
  properties = {
    ["title"] = [[Crypt]],
    ["level"] = "2"
  },
  tilesets = {
    {
      name = "dungeon",
      firstgid = 1,
      tilewidth = 32,
      tileheight = 32,
      spacing = 0,
      image = "dungeon.png",
      imagewidth = 128,
      imageheight = 64,
      properties = {
        ["style"] = 'stone'
      },
      tiles = {
        {
          id = 3,
          properties = {
            ["isPhysical"] = true,
            ["density"] = 2
          }
        },
        { id = 3, properties = { ["friction"] = 0.5 } }
      }
    }
  },
  layers = {
    {
      type = "tilelayer",
      name = "ground",
      width = 4,
      height = 3,
      encoding = "lua",
      properties = {
        ["kind"] = "floor"
      },
      data = {
        1, 2, 3, 4,
        5, 6, 7, 8,
        0, 4, 2147483652, 1
      }
    },
    --[[ An image layer: not read. ]]
    {
      type = "imagelayer",
      name = "backdrop",
      image = "backdrop.png",
      properties = {}
    },
    {
      type = "tilelayer",
      name = "walls",
      width = 4,
      height = 3,
      opacity = 5e-1,
      encoding = "lua",
      properties = {},
      data = {
        0, 0, 0, 0,
        4, 0, 0, 0x40000004,
        0, 0, 0, 0
      }
    },
    {
      type = "objectgroup",
      name = "bodies",
      color = "#ff0000",
      properties = {
        ["solid"] = "yes"
      },
      objects = {
        {
          name = "crate",
          type = "body",
          x = 32,
          y = 64,
          width = 32,
          height = 16,
          properties = {
            ["bodyType"] = "dynamic"
          }
        },
        { name = "p1", type = "point", x = 0, y = 0, properties = {} },
        { name = "p2", type = "point", x = 64, y = 0, properties = {} },
        {
          name = "poly",
          type = "point",
          x = 0,
          y = 0,
          properties = {
            ["vertices"] = "p1,p2"
          }
        }
      }
    }
  }
}
