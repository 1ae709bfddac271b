#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds a key script that wins a level, by steering the player with equilo-sim.

    levels/find-keys.py EQUILO_SIM LEVEL.eqv SEED [MAX_TICKS]

The player is steered straight at the nearest red circle along a path round
the obstacles (a breadth-first search over an 8-pixel grid), re-planned every
two ticks from the trace of the run so far. Arrow keys change the velocity by
one per key, so a tick's keys set the wanted velocity at once. Writes
LEVEL.keys (first line "# seed SEED") when the match is won and exits 0;
exits 1 when it is not won within MAX_TICKS.
"""
import json, math, os, random, subprocess, sys, tempfile
from collections import deque

SIZES = {0: (120, 50), 1: (120, 50), 2: (120, 50), 3: (120, 50), 4: (64, 64), 5: (64, 64), 6: (64, 64),
         7: (64, 64), 8: (90, 48), 9: (90, 48), 10: (90, 48), 11: (90, 48), 12: (24, 16), 13: (32, 16),
         14: (48, 24), 15: (117, 54), 16: (117, 54), 17: (117, 54), 29: (80, 70), 30: (64, 64), 31: (67, 90)}
for k in range(18, 25): SIZES[k] = (32, 120)
for k in range(25, 29): SIZES[k] = (96, 120)

CELL, SPEED, STEP = 8, 48, 2


def read_level(path):
    nums = [int(t) for t in open(path).read().split()]
    assert nums[0] == 0, 'versioned levels only'
    area = nums[3:7]
    nb, nd, np_ = nums[9], nums[10], nums[11]
    at = 13
    obstacles = []
    for i in range(nb):
        k, x, y = nums[at + 3 * i: at + 3 * i + 3]
        w, h = SIZES[k]
        obstacles.append((x, y, x + w, y + h))
    return area, obstacles


def free_grid(area, obstacles):
    L, T, R, B = area
    cols, rows = (R - L - 32) // CELL + 1, (B - T - 32) // CELL + 1
    free = [[True] * cols for _ in range(rows)]
    for (ol, ot, orr, ob) in obstacles:
        for r in range(rows):
            y = T + r * CELL
            if not (y - 3 < ob and ot < y + 35): continue
            for c in range(cols):
                x = L + c * CELL
                if x - 3 < orr and ol < x + 35: free[r][c] = False
    return free, cols, rows


def cell_of(area, cols, rows, x, y):
    c = min(max(round((x - area[0]) / CELL), 0), cols - 1)
    r = min(max(round((y - area[1]) / CELL), 0), rows - 1)
    return r, c


def plan(free, cols, rows, start, goal):
    """Cells from start to goal (both ends included), or None."""
    prev = {start: None}
    queue = deque([start])
    while queue:
        cur = queue.popleft()
        if cur == goal: break
        r, c = cur
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)):
            n = (r + dr, c + dc)
            if 0 <= n[0] < rows and 0 <= n[1] < cols and n not in prev and free[n[0]][n[1]]:
                if dr and dc and not (free[r + dr][c] and free[r][c + dc]): continue
                prev[n] = cur
                queue.append(n)
    if goal not in prev: return None
    path, cur = [], goal
    while cur is not None:
        path.append(cur)
        cur = prev[cur]
    return path[::-1]


def nearest_free(free, cols, rows, cell):
    r0, c0 = cell
    for radius in range(0, max(cols, rows)):
        for r in range(r0 - radius, r0 + radius + 1):
            for c in range(c0 - radius, c0 + radius + 1):
                if 0 <= r < rows and 0 <= c < cols and free[r][c]: return (r, c)
    return cell


def run(sim, level, seed, keys, ticks):
    with tempfile.NamedTemporaryFile('w', suffix='.keys') as f:
        f.write(''.join(f'{t} {k}\n' for t, k in keys))
        f.flush()
        out = subprocess.run([sim, '--seed', str(seed), '--ticks', str(ticks), '--keys', f.name,
                              '--trace', level], capture_output=True, text=True, check=True).stdout
    lines = out.strip().split('\n')
    final = json.loads(lines[-1])
    last = json.loads(lines[-2])
    return final, last


def main():
    sim, level, seed = sys.argv[1], sys.argv[2], int(sys.argv[3])
    max_ticks = int(sys.argv[4]) if len(sys.argv) > 4 else 3000
    area, obstacles = read_level(level)
    free, cols, rows = free_grid(area, obstacles)
    rng = random.Random(seed)
    keys, tick, history, detour = [], 0, [], 0
    vx = vy = 0
    while tick < max_ticks:
        final, state = run(sim, level, seed, keys, tick)
        if final['result'] == 0:
            break
        if final['result'] > 0 or state['over']:
            sys.exit(f'lost at tick {tick}: result {final["result"]}')
        persons = state['persons']
        me = persons[0]
        px, py = me[1] >> 10, me[2] >> 10
        vx, vy = me[5], me[6]
        history.append((px, py))
        reds = [p for p in persons[1:] if p[0] == 1 and p[7]]
        if detour > 0:
            detour -= 1
        elif len(history) > 12 and math.dist(history[-12], history[-1]) < 12:
            angle = rng.uniform(0, 2 * math.pi)
            want = (round(SPEED * math.cos(angle)), round(SPEED * math.sin(angle)))
            detour, history = 8, []
        if detour == 0 and reds:
            start = nearest_free(free, cols, rows, cell_of(area, cols, rows, px, py))
            best = None
            for p in reds:
                tx, ty = (p[1] >> 10) + p[5] * 100 * 3 // 1024, (p[2] >> 10) + p[6] * 100 * 3 // 1024
                goal = nearest_free(free, cols, rows, cell_of(area, cols, rows, tx, ty))
                path = plan(free, cols, rows, start, goal)
                if path and (best is None or len(path) < len(best[0])):
                    best = (path, tx, ty)
            if best is None:
                want = (0, 0)
            else:
                path, tx, ty = best
                if len(path) <= 6:
                    dx, dy = tx - px, ty - py
                else:
                    r, c = path[min(6, len(path) - 1)]
                    dx, dy = area[0] + c * CELL - px, area[1] + r * CELL - py
                norm = math.hypot(dx, dy) or 1
                want = (round(SPEED * dx / norm), round(SPEED * dy / norm))
        elif detour == 0:
            want = (0, 0)
        t = tick + 1
        keys += [(t, 'Right' if want[0] > vx else 'Left')] * abs(want[0] - vx)
        keys += [(t, 'Down' if want[1] > vy else 'Up')] * abs(want[1] - vy)
        tick += STEP
    else:
        sys.exit(f'not won within {max_ticks} ticks')
    name = os.path.splitext(level)[0] + '.keys'
    with open(name, 'w') as f:
        f.write(f'# seed {seed}\n')
        f.write(f'# won at tick {final["ticks"]}, {final["caught"]} caught\n')
        f.write(''.join(f'{t} {k}\n' for t, k in keys))
    print(name, final)


if __name__ == '__main__':
    main()
