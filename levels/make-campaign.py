#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the campaign: its generated towns and the list levels/campaign.txt.

    levels/make-campaign.py [--list-only]

Every town but the six first shipped ones is drawn here from a seed, so the
same run writes the same files. The shipped ones (01-square.eqv ..
06-night-city.eqv) are only named in the list: their files stay as they
are. With --list-only only campaign.txt is written.

After a town changes, find its key script again:

    levels/find-keys.py path/to/equilo-sim levels/NAME.eqv SEED

and print the table of levels/README.md with levels/level-table.py.
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Obstacles' and decorations' sizes, as the catalogue gives them.
OBSTACLE = {0: (120, 50), 1: (120, 50), 2: (120, 50), 3: (120, 50), 4: (64, 64), 5: (64, 64),
            6: (64, 64), 7: (64, 64), 8: (90, 48), 9: (90, 48), 10: (90, 48), 11: (90, 48),
            12: (24, 16), 13: (32, 16), 14: (48, 24), 15: (117, 54), 16: (117, 54), 17: (117, 54),
            29: (80, 70), 30: (64, 64), 31: (67, 90)}
for k in range(18, 25):
    OBSTACLE[k] = (32, 120)
for k in range(25, 29):
    OBSTACLE[k] = (96, 120)
DECOR = {0: (8, 8), 1: (32, 64), 2: (32, 64), 3: (64, 64), 4: (64, 64), 5: (8, 48), 6: (8, 48),
         7: (16, 48), 8: (64, 16), 11: (16, 48), 14: (64, 48), 19: (61, 100), 20: (61, 100)}
for k in range(23, 30):
    DECOR[k] = (16, 32)

POLICEMAN, RED, YELLOW, GREEN = 0, 1, 2, 3
SUBJECT = 32
ROAD_H, ROAD_W = 48, 64  # a horizontal road's height, a vertical road's width
GAP = 44                 # room between buildings: a subject (32) passes with some to spare


def overlaps(a, b, pad=0):
    return a[0] - pad < b[2] and b[0] - pad < a[2] and a[1] - pad < b[3] and b[1] - pad < a[3]


class Town:
    def __init__(self, width, height, seed):
        self.width, self.height = width, height
        self.rng = random.Random(seed)
        self.obstacles, self.decorations, self.subjects = [], [], []
        self.roads = []  # boxes kept free of buildings
        self.grenades = 4

    def inside(self, box):
        return box[0] >= 0 and box[1] >= 0 and box[2] <= self.width and box[3] <= self.height

    def building_fits(self, box, gap=GAP):
        if not self.inside(box):
            return False
        if any(overlaps(box, road) for road in self.roads):
            return False
        if any(overlaps(box, (s[1], s[2], s[1] + SUBJECT, s[2] + SUBJECT), 8) for s in self.subjects):
            return False
        return not any(overlaps(box, o, gap) for o in self.obstacle_boxes())

    def obstacle_boxes(self):
        return [(x, y, x + OBSTACLE[k][0], y + OBSTACLE[k][1]) for k, x, y in self.obstacles]

    def add_building(self, kind, x, y, gap=GAP):
        w, h = OBSTACLE[kind]
        box = (x, y, x + w, y + h)
        if self.building_fits(box, gap):
            self.obstacles.append((kind, x, y))
            return True
        return False

    def scatter_buildings(self, kinds, count, region=None, tries=400):
        left, top, right, bottom = region or (0, 0, self.width, self.height)
        placed = 0
        for _ in range(tries):
            if placed == count:
                break
            kind = self.rng.choice(kinds)
            w, h = OBSTACLE[kind]
            if right - left < w or bottom - top < h:
                continue
            x = self.rng.randrange(left, right - w + 1)
            y = self.rng.randrange(top, bottom - h + 1)
            placed += self.add_building(kind, x, y)
        return placed

    @staticmethod
    def pieces(length):
        """Where the 16-pixel road pieces along a side stand: the last one flush with its end."""
        at = list(range(0, length - 15, 16))
        if length % 16:
            at.append(length - 16)
        return at

    def road_across(self, y):
        """A horizontal road, 48 high, its top at y."""
        self.roads.append((0, y, self.width, y + ROAD_H))
        crossings = [r for r in self.roads if r[2] - r[0] == ROAD_W and r[3] - r[1] == self.height]
        for x in self.pieces(self.width):
            if not any(c[0] - 16 < x < c[2] for c in crossings):
                self.decorations.append((11, x, y))
        for c in crossings:
            self.decorations.append((14, c[0], y))

    def road_down(self, x):
        """A vertical road, 64 wide, its left at x."""
        across = [r for r in self.roads if r[2] - r[0] == self.width and r[3] - r[1] == ROAD_H]
        self.roads.append((x, 0, x + ROAD_W, self.height))
        for y in self.pieces(self.height):
            if not any(a[1] - 16 < y < a[3] for a in across):
                self.decorations.append((8, x, y))
        for a in across:
            # The horizontal pieces under the crossing are covered by it.
            self.decorations[:] = [d for d in self.decorations
                                   if not (d[0] == 11 and d[2] == a[1] and x - 16 < d[1] < x + ROAD_W)]
            self.decorations.append((14, x, a[1]))

    def grid(self, rows, cols):
        """rows horizontal and cols vertical roads, evenly spaced; returns the blocks between them."""
        # On the 16-pixel grid of the road pieces, so that they meet the crossings.
        ys = [16 * round(((i + 1) * (self.height - rows * ROAD_H) / (rows + 1) + i * ROAD_H) / 16)
              for i in range(rows)]
        xs = [16 * round(((i + 1) * (self.width - cols * ROAD_W) / (cols + 1) + i * ROAD_W) / 16)
              for i in range(cols)]
        for y in ys:
            self.road_across(y)
        for x in xs:
            self.road_down(x)
        edges_y = [0] + [v for y in ys for v in (y, y + ROAD_H)] + [self.height]
        edges_x = [0] + [v for x in xs for v in (x, x + ROAD_W)] + [self.width]
        return [(edges_x[i], edges_y[j], edges_x[i + 1], edges_y[j + 1])
                for j in range(0, len(edges_y), 2) for i in range(0, len(edges_x), 2)]

    def trees(self, kinds, count, tries=300):
        placed = 0
        for _ in range(tries):
            if placed == count:
                break
            kind = self.rng.choice(kinds)
            w, h = DECOR[kind]
            x = self.rng.randrange(0, self.width - w + 1)
            y = self.rng.randrange(0, self.height - h + 1)
            box = (x, y, x + w, y + h)
            if any(overlaps(box, r) for r in self.roads) or any(overlaps(box, o, 4) for o in self.obstacle_boxes()):
                continue
            if any(overlaps(box, (dx, dy, dx + DECOR[k][0], dy + DECOR[k][1]))
                   for k, dx, dy in self.decorations if k not in (8, 11, 14)):
                continue
            self.decorations.append((kind, x, y))
            placed += 1

    def subject_fits(self, x, y):
        box = (x, y, x + SUBJECT, y + SUBJECT)
        if not self.inside(box):
            return False
        if any(overlaps(box, o, 6) for o in self.obstacle_boxes()):
            return False
        return not any(overlaps(box, (s[1], s[2], s[1] + SUBJECT, s[2] + SUBJECT), 8) for s in self.subjects)

    def put(self, kind, x, y):
        assert self.subject_fits(x, y), (kind, x, y)
        self.subjects.append((kind, x, y))

    def scatter(self, kind, count, away=160, region=None):
        """count subjects of kind at free places at least `away` from the policeman."""
        left, top, right, bottom = region or (0, 0, self.width, self.height)
        px, py = self.subjects[0][1], self.subjects[0][2]
        placed = 0
        for _ in range(5000):
            if placed == count:
                return
            x = self.rng.randrange(left, right - SUBJECT + 1)
            y = self.rng.randrange(top, bottom - SUBJECT + 1)
            if abs(x - px) + abs(y - py) >= away and self.subject_fits(x, y):
                self.subjects.append((kind, x, y))
                placed += 1
        raise SystemExit(f'no room for {count} subjects of kind {kind}')

    def text(self):
        assert self.subjects and self.subjects[0][0] == POLICEMAN
        assert len(self.subjects) <= 25, 'the editor opens towns of up to 25 subjects'
        lines = ['0 0 2', f'0 0 {self.width} {self.height}', '0 0',
                 f'{len(self.obstacles)} {len(self.decorations)} {len(self.subjects)} 2']
        lines += [f'{k} {x} {y}' for k, x, y in self.obstacles]
        lines += [f'{k} {x} {y}' for k, x, y in self.decorations]
        lines += [f'{k} {x} {y}' for k, x, y in self.subjects]
        lines += [f'0 {self.grenades}', '1 0']
        return '\n'.join(lines) + '\n'


# Building palettes of the districts.
OUTSKIRTS = [4, 5, 6, 7, 10, 11, 12, 13, 14, 8]
MARKET = [1, 2, 3, 8, 9, 29, 30, 14, 12]
OLD_TOWN = [10, 11, 8, 9, 15, 16, 17, 4, 6, 12, 13]
WORKS = [31, 31, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 15, 14]
TREES = [1, 2, 3, 4]
BIG_TREES = [1, 2, 3, 4, 19, 20]


def yard():
    t = Town(622, 273, 101)
    t.add_building(0, 251, 0)
    t.decorations += [(3, 20, 190), (4, 540, 190), (7, 200, 0), (7, 414, 0), (0, 300, 200), (0, 420, 150)]
    t.put(POLICEMAN, 120, 120)
    t.put(RED, 470, 120)
    t.grenades = 0
    return t


def park():
    t = Town(622, 273, 102)
    for x, y in ((60, 40), (500, 40), (280, 200)):
        t.add_building(14, x, y)
    t.trees(TREES, 8)
    t.decorations += [(5, 150, 20), (6, 460, 20), (7, 300, 110)]
    t.put(POLICEMAN, 290, 30)
    t.put(RED, 40, 200)
    t.put(RED, 540, 200)
    t.put(RED, 420, 120)
    t.put(GREEN, 170, 120)
    t.put(GREEN, 400, 200)
    t.grenades = 0
    return t


def pen():
    # Houses round a pen on the right: the red circles run about in it.
    t = Town(622, 273, 103)
    for x in (330, 430, 530):
        t.add_building(8 + (x // 100) % 2, x, 0, gap=0)
    t.add_building(10, 330, 225, gap=0)
    t.add_building(11, 530, 225, gap=0)
    t.add_building(0, 20, 10)
    t.trees(TREES, 4)
    t.put(POLICEMAN, 60, 150)
    for x, y in ((380, 80), (470, 150), (560, 90), (430, 120)):
        t.put(RED, x, y)
    t.grenades = 4
    return t


def crossing():
    t = Town(622, 273, 104)
    t.grid(1, 1)
    t.add_building(1, 30, 20)
    t.add_building(2, 470, 20)
    t.add_building(9, 40, 200)
    t.add_building(8, 490, 200)
    t.put(POLICEMAN, 150, 125)
    for x, y in ((560, 120), (300, 20), (300, 225)):
        t.put(RED, x, y)
    t.scatter(YELLOW, 6, away=100)
    t.grenades = 3
    return t


def whole_precinct():
    t = Town(1300, 700, 105)
    blocks = t.grid(2, 2)
    t.add_building(0, 30, 20)
    for block in blocks:
        t.scatter_buildings([8, 9, 1, 3, 14, 12], 3, block)
    t.trees(TREES, 14)
    t.put(POLICEMAN, 60, 100)
    t.scatter(RED, 4, away=500)
    t.scatter(YELLOW, 3)
    t.scatter(GREEN, 2)
    t.grenades = 3
    return t


def streets(seed, width, height, rows, cols, palette, per_block, reds, yellows, greens,
            trees=BIG_TREES, tree_count=None, grenades=4, away=300):
    t = Town(width, height, seed)
    blocks = t.grid(rows, cols)
    for block in blocks:
        t.scatter_buildings(palette, per_block, block)
    t.trees(trees, tree_count if tree_count is not None else len(blocks) * 2)
    # The policeman starts on the first horizontal road, by the left edge.
    road = t.roads[0]
    t.put(POLICEMAN, 8, road[1] + 8)
    t.scatter(RED, reds, away=away)
    t.scatter(YELLOW, yellows, away=120)
    t.scatter(GREEN, greens, away=120)
    t.grenades = grenades
    return t


def open_ground(seed, width, height, palette, buildings, reds, yellows, greens, grenades=4):
    t = Town(width, height, seed)
    t.scatter_buildings(palette, buildings)
    t.trees(BIG_TREES, buildings)
    for _ in range(1000):
        x, y = t.rng.randrange(0, width - SUBJECT), t.rng.randrange(0, height - SUBJECT)
        if t.subject_fits(x, y):
            t.put(POLICEMAN, x, y)
            break
    t.scatter(RED, reds, away=300)
    t.scatter(YELLOW, yellows, away=120)
    t.scatter(GREEN, greens, away=120)
    t.grenades = grenades
    return t


# The campaign, in order: (file, maker or None for a shipped town, names, briefings, open).
# Each entry: file, make, (ru, en) name, (ru, en) briefing.
DISTRICTS = [
    (('Участок', 'The precinct'), [
        ('1a-yard.eqv', yard, ('Двор участка', 'The station yard'),
         ('Стрелки разгоняют полицейского, а тормозит он не сразу: подъедьте к красному кругу и коснитесь его.',
          'The arrows speed the policeman up, and he does not stop at once: drive up to the red circle and touch it.')),
        ('01-square.eqv', None, ('Площадь', 'The square'),
         ('Красные круги убегают: отрежьте им путь и коснитесь каждого из трёх.',
          'Red circles run: cut them off and touch each of the three.')),
        ('1b-park.eqv', park, ('Сквер', 'The little park'),
         ('Зелёных квадратов не трогайте: толчок их ранит. Ловите только красных.',
          'Leave the green squares alone: a bump hurts them. Catch only the red ones.')),
        ('1c-pen.eqv', pen, ('Загон', 'The pen'),
         ('Пробел кладёт гранату, второй пробел её взрывает: взрыв забирает всех рядом, так что отойдите подальше.',
          'Space lays a grenade, Space again sets it off: the blast takes everyone near it, so step well away.')),
        ('1d-crossing.eqv', crossing, ('Перекрёсток', 'The crossing'),
         ('Жёлтые эллипсы толкаются и мешают; их можно и взорвать, за них не судят.',
          'Yellow ellipses push and get in the way; you may blow them up, nobody is tried for it.')),
        ('1e-precinct.eqv', whole_precinct, ('Весь участок', 'The whole precinct'),
         ('Город больше окна: вид листается за полицейским, а «+» и «−» меняют масштаб.',
          'The town is larger than the window: the view pages after the policeman, and + and − zoom.')),
    ]),
    (('Окраина', 'The outskirts'), [
        ('02-street.eqv', None, ('Улица', 'The street'),
         ('Одна улица между двумя рядами домов: четыре красных круга.',
          'One street between two rows of houses: four red circles.')),
        ('2a-huts.eqv', lambda: open_ground(201, 900, 500, OUTSKIRTS, 10, 4, 2, 1),
         ('Шалаши', 'The huts'),
         ('Между шалашами тесно: тормозите заранее, чтобы не отскакивать.',
          'It is tight between the huts: brake early so as not to bounce back.')),
        ('2b-dump.eqv', lambda: open_ground(202, 1000, 560, OUTSKIRTS, 16, 5, 3, 2),
         ('Свалка', 'The dump'),
         ('Кучи мусора малы, но за ними прячутся пятеро.',
          'The rubbish heaps are small, yet five hide behind them.')),
        ('2c-lane.eqv', lambda: streets(203, 1100, 500, 1, 2, OUTSKIRTS, 3, 5, 3, 2),
         ('Переулок', 'The lane'),
         ('Дорога прямая: разгоняйтесь по ней, а во дворах сбавляйте ход.',
          'The road is straight: speed along it and slow down in the yards.')),
        ('2d-barracks.eqv', lambda: streets(204, 1200, 600, 1, 2, OUTSKIRTS, 4, 6, 3, 3),
         ('Бараки', 'The barracks'),
         ('Шесть красных кругов и три зелёных квадрата: гранату кладите только подальше от зелёных.',
          'Six red circles and three green squares: lay a grenade only well away from the green ones.')),
        ('2e-wasteland.eqv', lambda: open_ground(205, 1300, 700, OUTSKIRTS, 22, 6, 4, 3),
         ('Пустырь', 'The wasteland'),
         ('Пустырь велик: смотрите на него мельче, клавишей «−».',
          'The wasteland is large: look at it smaller with the − key.')),
    ]),
    (('Рынок', 'The market'), [
        ('03-market.eqv', None, ('Рынок', 'The market'),
         ('Две улицы пересекаются среди пивной, бара, бани и лавок.',
          'Two streets cross among the pub, the bar, the baths and the shops.')),
        ('3a-stalls.eqv', lambda: streets(301, 1200, 650, 1, 2, MARKET, 3, 5, 5, 2),
         ('Ларьки', 'The stalls'),
         ('У ларьков толпа жёлтых эллипсов: пробирайтесь между ними.',
          'A crowd of yellow ellipses by the stalls: work your way through it.')),
        ('3b-supermarket.eqv', lambda: streets(304, 1500, 800, 2, 3, MARKET, 3, 7, 5, 3),
         ('Супермаркет', 'The supermarket'),
         ('Семь красных кругов на широкой площади у супермаркета.',
          'Seven red circles on the wide square by the supermarket.')),
        ('3c-fair.eqv', lambda: streets(305, 1600, 900, 2, 3, MARKET, 4, 7, 7, 4),
         ('Ярмарка', 'The fair'),
         ('Ярмарочный день: всюду люди, не раньте зелёных.',
          'Fair day: people everywhere, do not hurt the green ones.')),
        ('3d-baths.eqv', lambda: streets(303, 1400, 750, 2, 2, MARKET, 4, 6, 5, 4),
         ('Бани', 'The baths'),
         ('Четыре зелёных квадрата у бань: граната здесь опасна.',
          'Four green squares by the baths: a grenade is dangerous here.')),
        ('3e-pubs.eqv', lambda: streets(302, 1300, 700, 2, 2, MARKET, 3, 6, 4, 3),
         ('Пивные', 'The pubs'),
         ('Кварталы пивных: круги сворачивают за углы, срезайте путь по улицам.',
          'Blocks of pubs: the circles turn the corners, take the streets to cut them off.')),
    ]),
    (('Старый город', 'The old town'), [
        ('04-old-town.eqv', None, ('Старый город', 'The old town'),
         ('Шалаши, разбитые дома и мусор вдоль переулков.',
          'Huts, damaged houses and rubbish along the lanes.')),
        ('4a-school.eqv', lambda: streets(402, 1500, 850, 2, 2, OLD_TOWN, 5, 7, 4, 4),
         ('Школа', 'The school'),
         ('У старой школы дворы узкие, а кругов семь.',
          'The yards round the old school are narrow, and there are seven circles.')),
        ('4b-alleys.eqv', lambda: streets(403, 1600, 900, 3, 3, OLD_TOWN, 3, 7, 5, 5),
         ('Закоулки', 'The alleys'),
         ('Сеть закоулков: не разгоняйтесь перед поворотом.',
          'A maze of alleys: do not speed up before a turn.')),
        ('4c-ruins.eqv', lambda: open_ground(401, 1400, 800, OLD_TOWN, 26, 6, 4, 4),
         ('Развалины', 'The ruins'),
         ('Развалины без улиц: путь к каждому кругу ищите сами.',
          'Ruins with no streets: find your own way to each circle.')),
        ('4d-hill.eqv', lambda: streets(404, 1700, 1000, 3, 3, OLD_TOWN, 4, 8, 5, 5),
         ('Холм', 'The hill'),
         ('Восемь кругов разбежались по всему холму.',
          'Eight circles have scattered all over the hill.')),
        ('4e-fortress.eqv', lambda: streets(405, 1800, 1000, 3, 4, OLD_TOWN, 4, 8, 6, 6),
         ('Крепость', 'The fortress'),
         ('Шесть зелёных квадратов среди стен: гранату берегите на крайний случай.',
          'Six green squares among the walls: keep the grenade for the worst case.')),
    ]),
    (('Промзона', 'The works'), [
        ('05-factory.eqv', None, ('Фабрика', 'The factory'),
         ('Фабрики и высотки в сетке улиц: восемь красных кругов.',
          'Factories and tower blocks in a grid of streets: eight red circles.')),
        ('5a-towers.eqv', lambda: streets(501, 1800, 1000, 2, 4, WORKS, 4, 9, 5, 5),
         ('Высотки', 'The tower blocks'),
         ('Высотки длинные: обходите их по улицам, а не по дворам.',
          'The tower blocks are long: go round them by the streets, not the yards.')),
        ('5b-depot.eqv', lambda: streets(502, 1900, 1100, 3, 4, WORKS, 4, 9, 6, 6),
         ('Депо', 'The depot'),
         ('Девять кругов в депо: ловите ближних первыми.',
          'Nine circles in the depot: catch the nearest first.')),
        ('5c-works.eqv', lambda: streets(503, 2000, 1150, 3, 4, WORKS, 5, 10, 6, 6),
         ('Заводы', 'The works'),
         ('Десять кругов среди заводов и шесть зелёных у проходных.',
          'Ten circles among the works and six green squares by the gates.')),
        ('5d-night-shift.eqv', lambda: streets(504, 2100, 1200, 3, 5, WORKS, 5, 10, 7, 7),
         ('Ночная смена', 'The night shift'),
         ('Ночная смена: улицы полны, а город велик.',
          'The night shift: the streets are full and the town is large.')),
        ('06-night-city.eqv', None, ('Ночной город', 'The night city'),
         ('Казино, пивной магазин и высотки: десять кругов на полных улицах.',
          'The casino, the beer shop and the towers: ten circles on crowded streets.')),
    ]),
]

OPEN_FROM_START = 3  # the first towns of the campaign


def campaign_text():
    out = ['EQUILO-CAMPAIGN 1',
           '# The game\'s campaign, written by levels/make-campaign.py: districts of towns in the',
           '# order they are played. A town\'s file is relative to this folder.']
    number = 0
    for (ru, en), towns in DISTRICTS:
        out += ['', 'district', f'name ru {ru}', f'name en {en}']
        for file, _, (name_ru, name_en), (brief_ru, brief_en) in towns:
            out += ['', f'town {file}', f'name ru {name_ru}', f'name en {name_en}',
                    f'briefing ru {brief_ru}', f'briefing en {brief_en}']
            if number < OPEN_FROM_START:
                out.append('open')
            number += 1
    return '\n'.join(out) + '\n'


def main():
    list_only = '--list-only' in sys.argv[1:]
    if not list_only:
        for _, towns in DISTRICTS:
            for file, make, _, _ in towns:
                if make is None:
                    continue
                with open(os.path.join(HERE, file), 'w') as f:
                    f.write(make().text())
    with open(os.path.join(HERE, 'campaign.txt'), 'w') as f:
        f.write(campaign_text())


if __name__ == '__main__':
    main()
