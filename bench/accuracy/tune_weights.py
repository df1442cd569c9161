#!/usr/bin/env python3
"""Tunes the ranking weights on a features file of Birkbeck's odd lines.

    build/bin/bench_accuracy --rank --tuning --features odd.features
    bench/accuracy/tune_weights.py odd.features [w1,w2,...,w16]

Starting from the given weights (the order of RankingWeights; by default those in
src/spelling/suggestion_ranker.h as of this script), a coordinate search changes one weight at a
time while top-1 + top-5 on the file grows, and prints each step and the final weights. Ties
keep the file's order, as the ranking does. Needs numpy (Debian: python3-numpy).
"""
import sys

import numpy as np

NAMES = ['editCost', 'logCount', 'levelBand', 'engineListed', 'enginePlace', 'equalKey',
         'lengthGap', 'otherFirstLetter', 'keyDistance', 'otherLastLetter', 'sharedStart',
         'sharedEnd', 'holdsTyped', 'withinTyped', 'letterPairs', 'swapped']
DEFAULT = [-1.742, 0.32, -0.428, 1.266, -0.221, 0.561, 0.171, -0.024, -0.963, -0.457, 0.35,
           0.15, 1.55, -0.85, 0.95, 0.0]


def read(path):
    rows, correct, group = [], [], []
    pairs = -1
    with open(path, encoding='latin-1') as f:
        for line in f:
            if line.startswith('P'):
                pairs += 1
                continue
            p = line.split()
            correct.append(p[0] == '1')
            rows.append([float(v) for v in p[1:1 + len(NAMES)]])
            group.append(pairs)
    return np.array(rows), np.array(correct), np.array(group), pairs + 1


def main():
    x, correct, group, pairs = read(sys.argv[1])
    weights = np.array([float(v) for v in sys.argv[2].split(',')]) if len(sys.argv) > 2 \
        else np.array(DEFAULT)
    place = np.arange(len(correct))
    listed = np.zeros(pairs, bool)
    listed[group[correct]] = True

    def hits(w):
        score = x @ w
        right = np.full(pairs, -np.inf)
        right[group[correct]] = score[correct]
        right_place = np.full(pairs, -1)
        right_place[group[correct]] = place[correct]
        ahead = (score > right[group]) | ((score == right[group]) & (place < right_place[group]))
        rank = np.bincount(group, weights=ahead, minlength=pairs)
        return (100.0 * np.sum(listed & (rank == 0)) / pairs,
                100.0 * np.sum(listed & (rank < 5)) / pairs)

    best = sum(hits(weights))
    print('start', ['%.1f' % h for h in hits(weights)])
    for sweep in range(4):
        better = False
        for i in range(len(NAMES)):
            for step in (0.8, 0.4, 0.2, 0.1, 0.05, -0.05, -0.1, -0.2, -0.4, -0.8):
                trial = weights.copy()
                trial[i] += step
                value = sum(hits(trial))
                if value > best + 1e-9:
                    best, weights, better = value, trial, True
                    print(sweep, NAMES[i], round(trial[i], 3),
                          ['%.2f' % h for h in hits(weights)], flush=True)
        if not better:
            break
    print('weights', ','.join('%g' % round(w, 3) for w in weights))


if __name__ == '__main__':
    main()
