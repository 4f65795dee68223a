#!/usr/bin/python3
"""Draws a particle texture: particles.py <name> <output.png>.

particle_soft.png: a round spot fading out from its centre.
particle_spark.png: a four-pointed star with a soft glow.
Both are white on transparent, 64x64.
"""

import math
import sys

from PIL import Image

SIZE = 64


def soft(x, y):
    d = math.hypot(x, y)
    return max(0.0, 1 - d) ** 2


def spark(x, y):
    d = math.hypot(x, y)
    glow = 0.55 * max(0.0, 1 - d) ** 3
    ray = max(0.0, 1 - abs(x) * 9 - abs(y)) + max(0.0, 1 - abs(y) * 9 - abs(x))
    return min(1.0, glow + ray)


def main():
    name, out = sys.argv[1], sys.argv[2]
    shapes = {"particle_soft.png": soft, "particle_spark.png": spark}
    if name not in shapes:
        sys.exit("particles: no drawing for texture '%s'" % name)
    shape = shapes[name]
    img = Image.new("RGBA", (SIZE, SIZE))
    px = img.load()
    for j in range(SIZE):
        for i in range(SIZE):
            x = (i + 0.5) / SIZE * 2 - 1
            y = (j + 0.5) / SIZE * 2 - 1
            px[i, j] = (255, 255, 255, int(round(255 * shape(x, y))))
    img.save(out, optimize=True)


if __name__ == "__main__":
    main()
