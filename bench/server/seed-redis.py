#!/usr/bin/env python3
"""Writes the Redis protocol that seeds PLAYERS players into chapter 0, in the shared store's
key layout (the same players, codes and figures as the SQLite seed of load.sh), for
`redis-cli --pipe`. Usage: seed-redis.py PLAYERS > seed.resp"""
import sys

ALPHABET = "23456789ABCDEFGHJKMNPQRSTUVWXYZ"
TOP = 9007199254740991  # 2^53 - 1, the complement base of the ranking members


def command(*args):
    parts = [b"*%d\r\n" % len(args)]
    for arg in args:
        data = arg if isinstance(arg, bytes) else str(arg).encode()
        parts.append(b"$%d\r\n%s\r\n" % (len(data), data))
    return b"".join(parts)


def main():
    players = int(sys.argv[1])
    out = sys.stdout.buffer
    chunk = []
    for i in range(1, players + 1):
        name = "p%d" % i
        code = "".join(ALPHABET[i // 31 ** k % 31] for k in range(6))
        best = i * 7919 % 5000
        chunk.append(command("SET", "zr:name:{%s}" % name, "%d %s %s" % (i, code, name)))
        chunk.append(command("SET", "zr:code:{%s}" % code, name))
        chunk.append(command("HSET", "zr:chapter:{0}:stats", i, "%d %d 3 %d" % (best, best * 3, i)))
        chunk.append(command("ZADD", "zr:chapter:{0}:ranks", best, "%016d%016d%s" % (TOP - i, TOP - i, name)))
        if len(chunk) >= 40000:
            out.write(b"".join(chunk))
            chunk.clear()
    chunk.append(command("SET", "zr:player-ids", players))
    chunk.append(command("SET", "zr:chapter:{0}:clock", players))
    out.write(b"".join(chunk))


main()
