// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schema step of the verifier that never waits and of the fingerprint
// that means the same match.
//
// A verifier claims a few waiting results for a while (claimed_until) in a
// short transaction, plays their replays with no transaction open, then
// settles each in a short transaction of its own; a claim that runs out
// (the verifier stopped midway) lets another take the result.
//
// A match is the same match when its player, its town (the identity of the
// level as read), its seed and its keys are; `play` is the match without its
// player. A result whose play another player's result had counted before it
// was sent is a copy (the counted replays of records are public), and never
// counts. The fingerprints counted before this step are kept as they were
// (legacy): an old match sent again is found by its old fingerprint.
//
// settle_result takes the identity of the level the replay played on
// (`p_level`, or 'random' for the random town) and keeps it with the result.

#include <string_view>

namespace equilo {

inline constexpr std::string_view kVerifierStep = R"sql(
ALTER TABLE equilo.result
    ADD COLUMN claimed_until timestamptz,
    ADD COLUMN play bytea CHECK (octet_length(play) = 32);
CREATE INDEX result_play ON equilo.result (play) WHERE play IS NOT NULL;
-- What the verifier still fills in (note_play): results counted before.
CREATE INDEX result_play_unknown ON equilo.result (number) WHERE check_state = 1 AND play IS NULL AND outcome >= 0;

ALTER TABLE equilo.counted_match ADD COLUMN legacy boolean NOT NULL DEFAULT true;
ALTER TABLE equilo.counted_match ALTER COLUMN legacy SET DEFAULT false;

-- What the verifier found beyond its verdict on a waiting result whose
-- replay held: the match without its player, and the score the replay's
-- ticks give (the result counts the lower of it and its claim). Returns why
-- the result must not count after all, or NULL: the same match counted
-- before this schema step, or a copy of another player's counted match.
CREATE FUNCTION equilo.weigh_check(p_id uuid, p_play bytea, p_legacy bytea, p_ticks_score integer)
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    weighed equilo.result%ROWTYPE;
    other uuid;
BEGIN
    UPDATE equilo.result r SET play = p_play,
        match_score = LEAST(r.match_score, GREATEST(coalesce(p_ticks_score, r.match_score), 0))
    WHERE r.id = p_id AND r.check_state = 0
    RETURNING * INTO weighed;
    IF NOT FOUND OR weighed.outcome < 0 THEN
        RETURN NULL;
    END IF;
    SELECT c.result_id INTO other FROM equilo.counted_match c WHERE c.fingerprint = p_legacy AND c.legacy;
    IF FOUND THEN
        RETURN 'match: the same match already counted as result ' || other::text;
    END IF;
    SELECT r.id INTO other FROM equilo.result r
    WHERE r.play = p_play AND r.player_id <> weighed.player_id AND r.check_state = 1
      AND r.checked_at < weighed.recorded_at
    ORDER BY r.number LIMIT 1;
    IF FOUND THEN
        RETURN 'match: a copy of result ' || other::text || ', counted for another player before this one was sent';
    END IF;
    RETURN NULL;
END
$$;

-- The plays of results counted before this step, for the verifier to fill
-- in from their kept replays (a record's replay is always kept).
CREATE FUNCTION equilo.note_play(p_id uuid, p_play bytea)
RETURNS void
LANGUAGE sql VOLATILE SET search_path = equilo, pg_temp
AS $$ UPDATE equilo.result r SET play = p_play WHERE r.id = p_id AND r.play IS NULL $$;

DROP FUNCTION equilo.settle_result(uuid, boolean, text, bytea);

-- The verifier's verdict on a waiting result, in a short transaction of
-- its own, with the town the replay played on (its identity, or 'random'):
-- a result that holds counts now (the record test against the checked
-- best) when its town is the club's, in its town's table when the town has
-- one; one that does not hold is kept aside with its mismatch and never
-- counts.
CREATE FUNCTION equilo.settle_result(p_id uuid, p_holds boolean, p_mismatch text, p_fingerprint bytea,
                                     p_level text)
RETURNS TABLE (state text, mismatch text)
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    settled equilo.result%ROWTYPE;
    best integer;
    raised boolean;
    other uuid;
    in_totals boolean;
BEGIN
    -- Locked: a verifier whose claim ran out may settle the same result.
    SELECT * INTO settled FROM equilo.result r WHERE r.id = p_id AND r.check_state = 0 FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'gone'::text, NULL::text;
        RETURN;
    END IF;
    UPDATE equilo.result r SET level_identity = left(p_level, 64), claimed_until = NULL WHERE r.id = p_id;
    SELECT p.score INTO best FROM equilo.player p WHERE p.id = settled.player_id FOR UPDATE;
    -- A match left with Esc counts for nothing, so it may come twice.
    IF p_holds AND settled.outcome >= 0 THEN
        INSERT INTO equilo.counted_match (fingerprint, result_id) VALUES (p_fingerprint, p_id)
        ON CONFLICT (fingerprint) DO NOTHING;
        IF NOT FOUND THEN
            SELECT c.result_id INTO other FROM equilo.counted_match c WHERE c.fingerprint = p_fingerprint;
            p_holds := false;
            p_mismatch := 'match: the same match already counted as result ' || other::text;
        END IF;
    END IF;
    IF NOT p_holds THEN
        UPDATE equilo.result r SET check_state = 2, checked_at = now(),
            mismatch = left(coalesce(p_mismatch, 'refused'), 500)
        WHERE r.id = p_id;
        PERFORM equilo.prune_replays(settled.player_id);
        RETURN QUERY SELECT 'refused'::text, left(coalesce(p_mismatch, 'refused'), 500);
        RETURN;
    END IF;
    -- Only the club's towns count in the championship.
    in_totals := equilo.level_counts_in_totals(p_level);
    raised := in_totals AND settled.outcome = 0 AND settled.match_score > best;
    UPDATE equilo.result r SET check_state = 1, was_record = raised, checked_at = now(), counted = in_totals
    WHERE r.id = p_id;
    IF in_totals THEN
        UPDATE equilo.player p SET
            victories = p.victories + (settled.outcome = 0)::integer,
            defeats = p.defeats + (settled.outcome = 1)::integer,
            tribunals = p.tribunals + (settled.outcome = 2)::integer,
            caught = LEAST(p.caught::bigint + CASE WHEN settled.outcome = 0 THEN settled.caught ELSE 0 END,
                           2147483647)::integer,
            score = CASE WHEN raised THEN settled.match_score ELSE p.score END
        WHERE p.id = settled.player_id;
    END IF;
    -- The player's figures on the town.
    PERFORM equilo.count_level_result(p_id);
    PERFORM equilo.prune_replays(settled.player_id);
    RETURN QUERY SELECT 'checked'::text, NULL::text;
END
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

} // namespace equilo
