// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubSchemaTowns.h"

namespace equilo {

// The club's towns and a table for each. A town is known by its identity
// (the hash of the level as the game reads it; the random town is
// 'random'). Results count in the championship only on a shipped or
// approved town, and in a town's own table on any town the club lists; a
// town a machine publishes carries the identity its client claims, which
// the verifier confirms from the body (the server cannot read a level)
// before any result on it counts. Results of earlier versions carry no
// town and keep what they counted. The verifier's verdict that counts a
// result on its town (settle_result with the town) and the pruning that
// keeps the towns' best runs come with the later steps.
extern const std::string_view kTownsStep = R"sql(
CREATE TABLE equilo.level (
    identity text PRIMARY KEY CHECK (identity = 'random' OR identity ~ '^[0-9a-f]{64}$'),
    name text NOT NULL CHECK (octet_length(name) BETWEEN 1 AND 256),
    state text NOT NULL CHECK (state IN ('shipped', 'published', 'approved', 'withdrawn')),
    body bytea CHECK (octet_length(body) <= 262144),
    publisher bigint REFERENCES equilo.player ON DELETE SET NULL,
    published_at timestamptz NOT NULL DEFAULT now(),
    -- The verifier read the body and found the identity it is kept under.
    confirmed boolean NOT NULL DEFAULT false,
    -- Why the verifier withdrew a town (its claimed identity is not its body's).
    refusal text CHECK (octet_length(refusal) <= 500)
);
INSERT INTO equilo.level (identity, name, state, confirmed) VALUES ('random', 'random', 'shipped', true);
CREATE INDEX level_unconfirmed ON equilo.level (published_at) WHERE NOT confirmed AND state = 'published';
CREATE INDEX level_publisher ON equilo.level (publisher) WHERE publisher IS NOT NULL;

ALTER TABLE equilo.result ADD COLUMN level_identity text CHECK (octet_length(level_identity) <= 64);
CREATE INDEX result_player_level ON equilo.result (player_id, level_identity) WHERE check_state = 1;

-- One player's figures on one town, from his checked results there;
-- best_result is the victory with the best score (the earliest of equals),
-- whose replay the town's table shows.
CREATE TABLE equilo.level_record (
    level text NOT NULL REFERENCES equilo.level ON DELETE CASCADE,
    player bigint NOT NULL REFERENCES equilo.player ON DELETE CASCADE,
    won boolean NOT NULL DEFAULT false,
    best_score integer NOT NULL DEFAULT 0,
    shortest_win_ticks bigint,
    tries integer NOT NULL DEFAULT 0,
    best_result uuid REFERENCES equilo.result ON DELETE SET NULL,
    PRIMARY KEY (level, player)
);
-- The town's table in its order, read from the top.
CREATE INDEX level_record_rank ON equilo.level_record
    (level, won DESC, best_score DESC, shortest_win_ticks ASC NULLS LAST);
CREATE INDEX level_record_player ON equilo.level_record (player);
CREATE INDEX level_record_best ON equilo.level_record (best_result) WHERE best_result IS NOT NULL;

-- Whether a checked result on the town counts in the championship totals,
-- and whether it counts in the town's own table.
CREATE FUNCTION equilo.level_counts_in_totals(p_level text)
RETURNS boolean
LANGUAGE sql STABLE SET search_path = equilo, pg_temp
AS $$ SELECT EXISTS (SELECT 1 FROM equilo.level l WHERE l.identity = p_level AND l.confirmed
                     AND l.state IN ('shipped', 'approved')) $$;

CREATE FUNCTION equilo.level_has_table(p_level text)
RETURNS boolean
LANGUAGE sql STABLE SET search_path = equilo, pg_temp
AS $$ SELECT EXISTS (SELECT 1 FROM equilo.level l WHERE l.identity = p_level AND l.confirmed
                     AND l.state IN ('shipped', 'published', 'approved')) $$;

-- Adds a checked result to its player's figures on its town.
CREATE FUNCTION equilo.count_level_result(p_result uuid)
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    r equilo.result%ROWTYPE;
    won boolean;
BEGIN
    SELECT * INTO r FROM equilo.result x WHERE x.id = p_result AND x.check_state = 1;
    IF NOT FOUND OR NOT equilo.level_has_table(r.level_identity) THEN
        RETURN;
    END IF;
    won := r.outcome = 0 AND NOT r.left_early;
    INSERT INTO equilo.level_record AS lr (level, player, won, best_score, shortest_win_ticks, tries, best_result)
    VALUES (r.level_identity, r.player_id, won, CASE WHEN won THEN r.match_score ELSE 0 END,
            CASE WHEN won THEN r.ticks END, 1, CASE WHEN won THEN r.id END)
    ON CONFLICT (level, player) DO UPDATE SET
        tries = LEAST(lr.tries::bigint + 1, 2147483647)::integer,
        won = lr.won OR EXCLUDED.won,
        best_result = CASE WHEN EXCLUDED.won AND (NOT lr.won OR EXCLUDED.best_score > lr.best_score)
                           THEN EXCLUDED.best_result ELSE lr.best_result END,
        best_score = CASE WHEN EXCLUDED.won AND (NOT lr.won OR EXCLUDED.best_score > lr.best_score)
                          THEN EXCLUDED.best_score ELSE lr.best_score END,
        shortest_win_ticks = LEAST(lr.shortest_win_ticks, EXCLUDED.shortest_win_ticks);
END
$$;

-- Rebuilds one player's figures on every town from his checked results
-- (after a result of his is removed, say).
CREATE FUNCTION equilo.recompute_level_records(p_player bigint)
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    DELETE FROM equilo.level_record lr WHERE lr.player = p_player;
    INSERT INTO equilo.level_record (level, player, won, best_score, shortest_win_ticks, tries, best_result)
    SELECT t.level_identity, p_player, t.won, coalesce(b.match_score, 0), t.shortest,
           LEAST(t.tries, 2147483647)::integer, b.id
    FROM (SELECT r.level_identity,
                 bool_or(r.outcome = 0 AND NOT r.left_early) AS won,
                 min(r.ticks) FILTER (WHERE r.outcome = 0 AND NOT r.left_early) AS shortest,
                 count(*) AS tries
          FROM equilo.result r
          WHERE r.player_id = p_player AND r.check_state = 1 AND equilo.level_has_table(r.level_identity)
          GROUP BY r.level_identity) t
    LEFT JOIN LATERAL (SELECT r.id, r.match_score FROM equilo.result r
                       WHERE r.player_id = p_player AND r.check_state = 1
                         AND r.level_identity = t.level_identity AND r.outcome = 0 AND NOT r.left_early
                       ORDER BY r.match_score DESC, r.number ASC LIMIT 1) b ON true;
END
$$;

-- Whether a checked result counted in its player's totals, as its town
-- stood when it was checked: what the totals are recomputed from. Results
-- checked before towns had a say all counted.
ALTER TABLE equilo.result ADD COLUMN counted boolean NOT NULL DEFAULT true;

-- The administrator's side: the game's own levels, registered by init,
-- upgrade and `levels sync` (the administrator's program read them). A
-- published town becomes shipped when a newer game ships it; one the
-- administrator withdrew stays withdrawn.
CREATE FUNCTION equilo.register_shipped_level(p_identity text, p_name text, p_body bytea)
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    INSERT INTO equilo.level AS l (identity, name, state, body, confirmed)
    VALUES (p_identity, p_name, 'shipped', p_body, true)
    ON CONFLICT (identity) DO UPDATE SET state = 'shipped', confirmed = true, refusal = NULL,
        body = EXCLUDED.body
    WHERE l.state <> 'shipped' AND NOT (l.state = 'withdrawn' AND l.confirmed);
    IF FOUND THEN
        RETURN 'registered';
    END IF;
    RETURN 'known';
END
$$;

-- The verifier's reading of a published town's body: the identity it
-- found there, or NULL when the game refuses the body.
CREATE FUNCTION equilo.confirm_level(p_identity text, p_found text)
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    IF p_found IS NOT DISTINCT FROM p_identity THEN
        UPDATE equilo.level l SET confirmed = true WHERE l.identity = p_identity AND l.state = 'published'
            AND NOT l.confirmed;
        RETURN CASE WHEN FOUND THEN 'confirmed' ELSE 'gone' END;
    END IF;
    UPDATE equilo.level l SET state = 'withdrawn',
        refusal = left(CASE WHEN p_found IS NULL THEN 'the game cannot read the town'
                            ELSE 'the town is ' || p_found || ', not the identity its publisher claimed' END, 500)
    WHERE l.identity = p_identity AND l.state = 'published' AND NOT l.confirmed;
    RETURN CASE WHEN FOUND THEN 'withdrawn' ELSE 'gone' END;
END
$$;

-- A machine's function: a logged-in player publishes a town. The name is
-- kept as a login is (1 to 256 bytes, no control characters, no spaces at
-- its ends); a town published again is the same town, its first name kept.
-- A town withdrawn because its claim was false may be published again by
-- one whose body is that town. A player publishes at most 100 towns, so
-- that no client fills the club's disk.
CREATE FUNCTION equilo.publish_level(p_session bytea, p_name text, p_body bytea, p_identity text)
RETURNS TABLE (status text, identity text, name text, state text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    owner_id bigint;
    kept equilo.level%ROWTYPE;
BEGIN
    owner_id := equilo.live_session(p_session);
    IF owner_id IS NULL THEN
        RETURN QUERY SELECT 'unauthorized'::text, NULL::text, NULL::text, NULL::text;
        RETURN;
    END IF;
    IF p_name IS NULL OR octet_length(p_name) NOT BETWEEN 1 AND 256 OR p_name ~ '[[:cntrl:]]'
       OR p_name LIKE ' %' OR p_name LIKE '% '
       OR p_body IS NULL OR octet_length(p_body) NOT BETWEEN 1 AND 262144
       OR p_identity IS NULL OR p_identity !~ '^[0-9a-f]{64}$' THEN
        RETURN QUERY SELECT 'invalid'::text, NULL::text, NULL::text, NULL::text;
        RETURN;
    END IF;
    -- His row locked: two publications of his at once count one after the other.
    PERFORM 1 FROM equilo.player p WHERE p.id = owner_id FOR UPDATE;
    IF NOT EXISTS (SELECT 1 FROM equilo.level l WHERE l.identity = p_identity)
       AND (SELECT count(*) FROM equilo.level l WHERE l.publisher = owner_id) >= 100 THEN
        RETURN QUERY SELECT 'too many'::text, NULL::text, NULL::text, NULL::text;
        RETURN;
    END IF;
    INSERT INTO equilo.level AS l (identity, name, state, body, publisher)
    VALUES (p_identity, p_name, 'published', p_body, owner_id)
    ON CONFLICT ON CONSTRAINT level_pkey DO UPDATE SET name = EXCLUDED.name, state = 'published',
        body = EXCLUDED.body, publisher = EXCLUDED.publisher, published_at = now(), refusal = NULL
    WHERE l.state = 'withdrawn' AND NOT l.confirmed;
    IF FOUND THEN
        RETURN QUERY SELECT 'published'::text, p_identity, p_name, 'published'::text;
        RETURN;
    END IF;
    SELECT * INTO kept FROM equilo.level l WHERE l.identity = p_identity;
    RETURN QUERY SELECT 'known'::text, kept.identity, kept.name, kept.state;
END
$$;

-- The club's towns, as every machine lists them: confirmed is false while
-- the verifier has not yet read a published town.
CREATE FUNCTION equilo.club_levels()
RETURNS TABLE (identity text, name text, state text, publisher text, published_at timestamptz,
               confirmed boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT l.identity, l.name, l.state, p.login, l.published_at, l.confirmed
      FROM equilo.level l LEFT JOIN equilo.player p ON p.id = l.publisher
      WHERE l.state <> 'withdrawn'
      ORDER BY l.state = 'published', l.published_at, l.name $$;

-- A town's level file, to play it: once the verifier has found the file is
-- the town it is listed as, so that no machine plays a false claim.
CREATE FUNCTION equilo.level_body(p_identity text)
RETURNS bytea
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT l.body FROM equilo.level l WHERE l.identity = p_identity AND l.state <> 'withdrawn'
        AND l.confirmed $$;

-- A town's table, best first: at most p_limit rows (1 to 100), each with
-- the number of players who played the town.
CREATE FUNCTION equilo.level_table(p_level text, p_limit integer)
RETURNS TABLE (login text, won boolean, best_score integer, shortest_win_ticks bigint, tries integer,
               players bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT p.login, lr.won, lr.best_score, lr.shortest_win_ticks, lr.tries,
             (SELECT count(*) FROM equilo.level_record c JOIN equilo.player cp ON cp.id = c.player
              WHERE c.level = p_level AND cp.banned_at IS NULL)
      FROM equilo.level_record lr JOIN equilo.player p ON p.id = lr.player
      WHERE lr.level = p_level AND p_limit IS NOT NULL AND equilo.level_has_table(p_level)
        AND p.banned_at IS NULL
      ORDER BY lr.won DESC, lr.best_score DESC, lr.shortest_win_ticks ASC NULLS LAST, p.login
      LIMIT LEAST(GREATEST(coalesce(p_limit, 0), 0), 100) $$;

-- The logged-in player's figures on every town of the club he played.
CREATE FUNCTION equilo.level_progress(p_session bytea)
RETURNS TABLE (level text, won boolean, best_score integer, shortest_win_ticks bigint, tries integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT lr.level, lr.won, lr.best_score, lr.shortest_win_ticks, lr.tries
      FROM equilo.level_record lr
      WHERE lr.player = equilo.live_session(p_session) AND equilo.level_has_table(lr.level)
      ORDER BY lr.level $$;

-- The replay of the run a town's table shows for a player.
CREATE FUNCTION equilo.level_record_replay(p_level text, p_login text)
RETURNS bytea
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT rp.body FROM equilo.player p
      JOIN equilo.level_record lr ON lr.player = p.id AND lr.level = p_level
      JOIN equilo.replay rp ON rp.result_id = lr.best_result
      WHERE p.login = equilo.login_key(p_login) AND p.banned_at IS NULL
        AND equilo.level_has_table(p_level) $$;


-- A player's totals and record marks from his checked results that
-- counted, as the verifier counted them in the order they were sent, and
-- his figures on every town from his checked results.
CREATE FUNCTION equilo.recompute_player(p_player bigint)
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    PERFORM 1 FROM equilo.player p WHERE p.id = p_player FOR UPDATE;
    UPDATE equilo.result r SET was_record = m.raised
    FROM (SELECT r2.id, r2.counted AND r2.outcome = 0 AND r2.match_score >
                     coalesce(max(r2.match_score) FILTER (WHERE r2.outcome = 0 AND r2.counted)
                              OVER (ORDER BY r2.number ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)
                 AS raised
          FROM equilo.result r2 WHERE r2.player_id = p_player AND r2.check_state = 1) m
    WHERE r.id = m.id AND r.was_record IS DISTINCT FROM m.raised;
    UPDATE equilo.player p SET
        victories = t.victories, defeats = t.defeats, tribunals = t.tribunals, caught = t.caught, score = t.score
    FROM (SELECT count(*) FILTER (WHERE r.outcome = 0)::integer AS victories,
                 count(*) FILTER (WHERE r.outcome = 1)::integer AS defeats,
                 count(*) FILTER (WHERE r.outcome = 2)::integer AS tribunals,
                 LEAST(coalesce(sum(r.caught::bigint) FILTER (WHERE r.outcome = 0), 0), 2147483647)::integer AS caught,
                 coalesce(max(r.match_score) FILTER (WHERE r.outcome = 0), 0) AS score
          FROM equilo.result r WHERE r.player_id = p_player AND r.check_state = 1 AND r.counted) t
    WHERE p.id = p_player;
    PERFORM equilo.recompute_level_records(p_player);
END
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

} // namespace equilo
