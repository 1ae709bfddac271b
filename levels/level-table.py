#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the campaign's towns as the Markdown table of levels/README.md.

    levels/level-table.py [EQUILO_SIM]

For each town of levels/campaign.txt, in its order: the red circles, the
subjects, the playing area and the ticks its key script takes to win. With
EQUILO_SIM the ticks come from playing the script; without, from the
script's "# won at tick N" line.
"""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def campaign(path):
    """[(district name, [(file, name ru, name en)])] from the list."""
    districts, town = [], None
    for raw in open(path, encoding='utf-8'):
        line = raw.rstrip('\r\n')
        if not line.strip() or line.startswith('#'):
            continue
        word, _, rest = line.partition(' ')
        if word == 'district':
            districts.append({'names': {}, 'towns': []})
            town = None
        elif word == 'town':
            town = {'file': rest, 'names': {}}
            districts[-1]['towns'].append(town)
        elif word == 'name':
            lang, _, text = rest.partition(' ')
            (town or districts[-1])['names'][lang] = text
    return districts


def figures(level):
    nums = [int(t) for t in open(level).read().split()]
    assert nums[0] == 0, 'versioned levels only'
    left, top, right, bottom = nums[3:7]
    obstacles, decorations, subjects = nums[9], nums[10], nums[11]
    at = 13 + 3 * (obstacles + decorations)
    kinds = [nums[at + 3 * i] for i in range(subjects)]
    return kinds.count(1), subjects, f'{right - left} × {bottom - top}'


def ticks(level, sim):
    keys = os.path.splitext(level)[0] + '.keys'
    lines = open(keys).read().split('\n')
    if sim:
        seed = re.fullmatch(r'# seed (\d+)', lines[0]).group(1)
        out = subprocess.run([sim, '--seed', seed, '--keys', keys, level], capture_output=True,
                             text=True, check=True).stdout
        final = json.loads(out.strip().split('\n')[-1])
        return final['ticks'] if final['result'] == 0 else 'not won'
    won = re.fullmatch(r'# won at tick (\d+),.*', lines[1])
    return int(won.group(1)) if won else '?'


def main():
    sim = sys.argv[1] if len(sys.argv) > 1 else None
    print('| # | district | file | town | red circles | subjects | playing area | ticks to win |')
    print('|---|---|---|---|---|---|---|---|')
    number = 0
    for district in campaign(os.path.join(HERE, 'campaign.txt')):
        for town in district['towns']:
            number += 1
            level = os.path.join(HERE, town['file'])
            reds, subjects, area = figures(level)
            print(f'| {number} | {district["names"]["en"]} | `{town["file"]}` | {town["names"]["ru"]} '
                  f'({town["names"]["en"]}) | {reds} | {subjects} | {area} | {ticks(level, sim)} |')


if __name__ == '__main__':
    main()
