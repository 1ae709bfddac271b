// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The club's schema step that keeps a full club as quick as an empty one:
// the pruning of replays costs what the player's kept replays cost, not his
// whole history; the indexes a player's removal and the table's page use;
// and the table served a page at a time.

#include <string_view>

namespace equilo {

// The order of statements matters: existing replays get player_id and number from their results
// before SET NOT NULL, which would fail on unfilled rows, and later inserts rely on the BEFORE
// INSERT trigger, since record_result supplies only result_id and body. prune_replays reads
// equilo.level_record, so the towns' tables must exist before it runs. With results numbered 1 to
// 150, OFFSET 99 yields 51 and prunable replays below 51 go; with fewer than 100 results it yields
// NULL and nothing is deleted. In score_group_head, players 1, 2 and 4 of one score with higher
// player 3 come out as 2, 1, 4.
constexpr std::string_view kSpeedStep = R"sql(
-- A replay knows its player, its result's number and whether the pruning
-- may drop it (its result is settled and no checked record), so that the
-- pruning reads only such replays, never the player's whole history nor
-- the replays of waiting results. Triggers keep them, so that every
-- function that keeps a replay or settles a result stays as it is.
ALTER TABLE equilo.replay ADD COLUMN player_id bigint, ADD COLUMN number bigint,
    ADD COLUMN prunable boolean NOT NULL DEFAULT false;
UPDATE equilo.replay rp SET player_id = r.player_id, number = r.number,
    prunable = r.check_state <> 0 AND NOT (r.check_state = 1 AND r.was_record)
FROM equilo.result r WHERE r.id = rp.result_id;
ALTER TABLE equilo.replay ALTER COLUMN player_id SET NOT NULL, ALTER COLUMN number SET NOT NULL;
CREATE INDEX replay_prunable ON equilo.replay (player_id, number) WHERE prunable;

CREATE FUNCTION equilo.replay_owner()
RETURNS trigger
LANGUAGE plpgsql SET search_path = equilo, pg_temp
AS $$
BEGIN
    SELECT r.player_id, r.number, r.check_state <> 0 AND NOT (r.check_state = 1 AND r.was_record)
    INTO NEW.player_id, NEW.number, NEW.prunable
    FROM equilo.result r WHERE r.id = NEW.result_id;
    RETURN NEW;
END
$$;
CREATE TRIGGER replay_owner BEFORE INSERT ON equilo.replay
FOR EACH ROW EXECUTE FUNCTION equilo.replay_owner();

CREATE FUNCTION equilo.replay_settled()
RETURNS trigger
LANGUAGE plpgsql SET search_path = equilo, pg_temp
AS $$
BEGIN
    UPDATE equilo.replay rp SET prunable = NEW.check_state <> 0 AND NOT (NEW.check_state = 1 AND NEW.was_record)
    WHERE rp.result_id = NEW.id;
    RETURN NULL;
END
$$;
CREATE TRIGGER replay_settled AFTER UPDATE OF check_state, was_record ON equilo.result
FOR EACH ROW WHEN (OLD.check_state IS DISTINCT FROM NEW.check_state OR OLD.was_record IS DISTINCT FROM NEW.was_record)
EXECUTE FUNCTION equilo.replay_settled();

-- What deleting a player or a result cascades through, and the table's order.
CREATE INDEX counted_match_result ON equilo.counted_match (result_id);
CREATE INDEX session_player ON equilo.session (player_id);
CREATE INDEX player_score ON equilo.player (score DESC, id);

-- The same rule as before (beyond the player's last 100 matches, except a
-- checked record's, a town's best run's and a waiting result's). In PL/pgSQL, whose plans a
-- connection keeps (a function in SQL is planned again at every call). Its
-- plan must read the player's 100 last results backwards through his own
-- index, whatever the statistics said when it was made (a young club has
-- none): the player's range rather than his id keeps it off everybody's
-- newest results, and without sorts and bitmaps it cannot sort all of his.
CREATE OR REPLACE FUNCTION equilo.prune_replays(p_player bigint)
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp SET enable_sort = off SET enable_bitmapscan = off
AS $$
BEGIN
    DELETE FROM equilo.replay k
    WHERE k.player_id = p_player AND k.prunable
      AND NOT EXISTS (SELECT 1 FROM equilo.level_record lr WHERE lr.best_result = k.result_id)
      AND k.number < (SELECT r.number FROM equilo.result r
                      WHERE r.player_id >= p_player AND r.player_id <= p_player
                      ORDER BY r.player_id DESC, r.number DESC OFFSET 99 LIMIT 1);
END
$$;

-- As before, but for a live session (one that has not expired, of a
-- player not banned) and without locking the player's row: the result's id
-- keeps a resend once (a second insert of it waits for the first and finds
-- it), and the pruning needs no order among one player's results.
CREATE OR REPLACE FUNCTION equilo.record_result(p_session bytea, p_id uuid, p_outcome integer, p_caught integer,
                                                p_score integer, p_left boolean, p_ticks bigint, p_played_at text,
                                                p_replay bytea)
RETURNS TABLE (status text, was_record boolean, check_state text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    owner_id bigint;
    kept equilo.result%ROWTYPE;
BEGIN
    owner_id := equilo.live_session(p_session);
    IF owner_id IS NULL THEN
        RETURN QUERY SELECT 'unauthorized'::text, false, NULL::text;
        RETURN;
    END IF;
    IF p_id IS NULL OR p_outcome IS NULL OR p_outcome NOT BETWEEN -1 AND 2 OR p_caught IS NULL OR p_caught < 0
       OR p_score IS NULL OR p_score < 0 OR p_left IS NULL OR p_ticks IS NULL OR p_ticks < 0
       OR p_played_at IS NULL OR octet_length(p_played_at) > 40
       OR p_replay IS NULL OR octet_length(p_replay) > 1048576 THEN
        RETURN QUERY SELECT 'invalid'::text, false, NULL::text;
        RETURN;
    END IF;
    INSERT INTO equilo.result (id, player_id, outcome, caught, match_score, was_record, left_early, ticks,
                               played_at)
    VALUES (p_id, owner_id, p_outcome, p_caught, p_score, false, p_left, p_ticks, p_played_at)
    ON CONFLICT (id) DO NOTHING;
    IF NOT FOUND THEN
        SELECT * INTO kept FROM equilo.result r WHERE r.id = p_id AND r.player_id = owner_id;
        IF NOT FOUND THEN -- another player's id
            RETURN QUERY SELECT 'invalid'::text, false, NULL::text;
            RETURN;
        END IF;
        RETURN QUERY SELECT 'duplicate'::text, kept.was_record AND kept.check_state = 1,
                            equilo.check_state_name(kept.check_state);
        RETURN;
    END IF;
    IF octet_length(p_replay) > 0 THEN
        INSERT INTO equilo.replay (result_id, body) VALUES (p_id, p_replay);
    END IF;
    PERFORM equilo.prune_replays(owner_id);
    RETURN QUERY SELECT 'recorded'::text, false, 'waiting'::text;
END
$$;

-- The table's order (the clients' own, an exchange sort on registration
-- order) of the players of one score, its first p_count: it depends only
-- on where, in registration order, the players of a higher score stand
-- among them (p_above: all of those). Those before the first player of the
-- score change nothing. From there on, take the players of the score or
-- higher in registration order as M; the order is S[P:], P the number of
-- higher players in M, where S[k] is M[k] for a player of the score and
-- S[r] for the r-th higher one (from 0). p_same: the score's players in
-- registration order, at least the first P + p_count of them.
CREATE FUNCTION equilo.score_group_head(p_same bigint[], p_above bigint[], p_count integer)
RETURNS bigint[]
LANGUAGE plpgsql IMMUTABLE SET search_path = equilo, pg_temp
AS $$
DECLARE
    higher bigint[];
    seen bigint[] := '{}';
    above_count integer;
    same_count integer := cardinality(p_same);
    next_higher integer := 1;
    next_same integer := 1;
    k integer := 0;
BEGIN
    IF same_count = 1 THEN
        RETURN p_same[1:p_count];
    END IF;
    higher := ARRAY(SELECT a FROM unnest(p_above) a WHERE a > p_same[1] ORDER BY a);
    above_count := cardinality(higher);
    IF above_count = 0 THEN
        RETURN p_same[1:p_count];
    END IF;
    WHILE k < above_count + p_count AND (next_higher <= above_count OR next_same <= same_count) LOOP
        IF next_higher <= above_count AND (next_same > same_count OR higher[next_higher] < p_same[next_same]) THEN
            seen[k] := seen[next_higher - 1];
            next_higher := next_higher + 1;
        ELSE
            seen[k] := p_same[next_same];
            next_same := next_same + 1;
        END IF;
        k := k + 1;
    END LOOP;
    RETURN seen[above_count:above_count + p_count - 1];
END
$$;

-- A player's place in the table's order (from 1), by the same rule: he
-- stands at his index in M and moves to the index of the r-th higher player
-- while his index r is below P; his place among his score's players is
-- where he ends, less P. The r-th higher player's index is r plus the
-- players of his score before it, which changes only where one of them
-- stands: the moves between two such places are taken at once.
CREATE FUNCTION equilo.table_place(p_player bigint)
RETURNS bigint
LANGUAGE plpgsql STABLE SET search_path = equilo, pg_temp
AS $$
DECLARE
    own_score integer;
    same bigint[];
    same_count integer;
    -- higher_before[j]: the higher players in M before the j-th of his score.
    higher_before bigint[];
    between bigint[];
    bucket integer;
    counted bigint;
    above bigint := 0;
    higher_count bigint;
    at bigint;
    before integer := 0;
    stop bigint;
BEGIN
    SELECT p.score INTO own_score FROM equilo.player p WHERE p.id = p_player AND p.banned_at IS NULL;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    same := ARRAY(SELECT p.id FROM equilo.player p WHERE p.score = own_score AND p.banned_at IS NULL
                  ORDER BY p.id);
    same_count := cardinality(same);
    between := array_fill(0::bigint, ARRAY[same_count + 1], ARRAY[0]);
    FOR bucket, counted IN
        SELECT width_bucket(p.id, same), count(*) FROM equilo.player p
        WHERE p.score > own_score AND p.banned_at IS NULL GROUP BY 1
    LOOP
        between[bucket] := counted;
        above := above + counted;
    END LOOP;
    higher_before := array_fill(0::bigint, ARRAY[same_count]);
    FOR j IN 2 .. same_count LOOP
        higher_before[j] := higher_before[j - 1] + between[j - 1];
    END LOOP;
    higher_count := higher_before[same_count] + between[same_count];
    at := array_position(same, p_player) - 1;
    at := at + higher_before[at + 1];
    WHILE at < higher_count LOOP
        WHILE before < same_count AND higher_before[before + 1] <= at LOOP
            before := before + 1;
        END LOOP;
        stop := higher_count;
        IF before < same_count THEN
            stop := least(stop, higher_before[before + 1]);
        END IF;
        at := at + before * ((stop - at + before - 1) / before);
    END LOOP;
    RETURN above + at - higher_count + 1;
END
$$;

-- The first p_limit rows of the table in its order, each with its place,
-- and the session's player's own row and place (own) when it is not among
-- them; without a known session, the rows alone. Checked figures only, and
-- no banned player, as championship_table gives them.
CREATE FUNCTION equilo.championship_page(p_session bytea, p_limit integer)
RETURNS TABLE (place bigint, login text, score integer, caught integer, victories integer, defeats integer,
               tribunals integer, record_waiting boolean, own boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    me bigint;
    placed bigint[] := '{}';
    ids bigint[];
    scores integer[];
    first integer;
    last integer;
    own_place bigint;
BEGIN
    IF p_limit IS NULL OR p_limit NOT BETWEEN 1 AND 200 THEN
        RAISE EXCEPTION 'a page holds 1 to 200 rows' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_session IS NOT NULL THEN
        me := equilo.live_session(p_session);
    END IF;
    -- The first 2 * p_limit players by score and registration: every
    -- score whose players all make the page, and of the last one at least
    -- the P + rows the page takes of it (P is below the rows placed before).
    SELECT array_agg(t.id ORDER BY t.score DESC, t.id), array_agg(t.score ORDER BY t.score DESC, t.id)
    INTO ids, scores
    FROM (SELECT p.id, p.score FROM equilo.player p WHERE p.banned_at IS NULL
          ORDER BY p.score DESC, p.id LIMIT 2 * p_limit) t;
    first := 1;
    WHILE first <= coalesce(cardinality(ids), 0) AND cardinality(placed) < p_limit LOOP
        last := first;
        WHILE last < cardinality(ids) AND scores[last + 1] = scores[first] LOOP
            last := last + 1;
        END LOOP;
        placed := placed || equilo.score_group_head(ids[first:last], placed, p_limit - cardinality(placed));
        first := last + 1;
    END LOOP;
    IF me IS NOT NULL AND NOT me = ANY (placed) THEN
        own_place := equilo.table_place(me);
    END IF;
    RETURN QUERY
    SELECT coalesce(t.ord, own_place), p.login, p.score, p.caught, p.victories, p.defeats, p.tribunals,
           EXISTS (SELECT 1 FROM equilo.result r WHERE r.player_id = p.id AND r.check_state = 0
                   AND r.outcome = 0 AND r.match_score > p.score),
           p.id IS NOT DISTINCT FROM me
    FROM (SELECT u.id, u.ord FROM unnest(placed) WITH ORDINALITY AS u(id, ord)
          UNION ALL SELECT me, NULL WHERE own_place IS NOT NULL) t
    JOIN equilo.player p ON p.id = t.id
    ORDER BY coalesce(t.ord, own_place);
END
$$;


REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

} // namespace equilo
